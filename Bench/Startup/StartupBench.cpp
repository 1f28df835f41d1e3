// Start-up benchmark, run by hand under a display (not by the tests):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/Bench/zenta_startup_bench [runs]
//       [--bundle FOLDER] [--deadline SECONDS]
//
// (the build's bundle, and 60 seconds for each start, unless given).
//
// Starts the bundle's program with a stand-in scenario that quits right after
// the start (beside the library's own rules), and a bare toolkit frame
// program, alternately and the same way, and prints for each the median wall
// time to the main window painted and to the end of the process, the median
// processor time (user and system) and the largest peak resident memory
// (wait4). Each run writes its files in a folder of its own.
// The program's window counts as painted when the stand-in library has the
// message it sends right after the start message returned (the main window is
// painted inside that message).
// A program that does not come up ends the benchmark with what it wrote and
// kStartupBenchNotUp: one that cannot load its library shows a box and would
// wait for a person for ever, so each start has a deadline.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StartupBench.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool cameUp = false;  // painted, and ended by itself with status 0
    std::string why;      // when it did not come up
    double paintedMs = 0;
    double exitMs = 0;
    // Processor time, user and system, to the end of the process.
    double cpuMs = 0;
    long peakKb = 0;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts the program, its standard error going to `errorFd`; `painted` tells
// from what has appeared so far whether the window is painted. A program
// still running at the deadline is killed.
template <class Painted>
Run Measure(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            int outputFd, int errorFd, int deadlineSeconds, Painted painted)
{
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        if (outputFd >= 0)
            dup2(outputFd, STDOUT_FILENO);
        if (errorFd >= 0)
            dup2(errorFd, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    bool killed = false;
    while (true) {
        if (run.paintedMs == 0 && painted())
            run.paintedMs = MsSince(start);
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
        if (!killed && MsSince(start) > deadlineSeconds * 1e3) {
            kill(child, SIGKILL);
            killed = true;
        }
        usleep(500);
    }
    run.exitMs = MsSince(start);
    if (run.paintedMs == 0 && painted())
        run.paintedMs = run.exitMs;
    run.peakKb = usage.ru_maxrss;
    const auto ms = [](const timeval& span) {
        return static_cast<double>(span.tv_sec) * 1e3 + static_cast<double>(span.tv_usec) / 1e3;
    };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (killed) {
        run.why = "did not end within " + std::to_string(deadlineSeconds) + " s" +
                  (run.paintedMs == 0 ? ", its window never painted (an error box may wait "
                                        "for a person)"
                                      : "");
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.why = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                    : "was ended by signal " + std::to_string(WTERMSIG(status));
    } else if (run.paintedMs == 0) {
        run.why = "ended without painting its window";
    } else {
        run.cameUp = true;
    }
    return run;
}

// What a bundle must hold for its program to come up; the first that is
// missing, or empty.
std::string MissingFromBundle(const std::string& bin)
{
    for (const char* part : {"/ZENTA", "/../Frameworks/libKxAppLib.so",
                             "/../Frameworks/KxAppLibRecords/Default.scenario",
                             "/../Frameworks/KxAppLibRecords/Default.rules"}) {
        struct stat info {};
        if (stat((bin + part).c_str(), &info) != 0)
            return bin + part;
    }
    return std::string();
}

// Says why a start failed, with what the program wrote, and gives the
// benchmark's status for it.
int NotUp(const std::string& program, const Run& run, const std::string& errors)
{
    std::fprintf(stderr, "zenta_startup_bench: %s %s. Nothing measured.\n", program.c_str(),
                 run.why.c_str());
    if (!errors.empty())
        std::fprintf(stderr, "What it wrote:\n%s", errors.c_str());
    return kStartupBenchNotUp;
}

// A folder of this run's own for the files it writes, removed with them at
// the end: two runs at once would otherwise read each other's transcript.
class RunFolder {
public:
    RunFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/zenta-startup-bench.XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            mPath = pattern;
    }
    ~RunFolder()
    {
        for (const std::string& file : mFiles) std::remove(file.c_str());
        if (!mPath.empty())
            rmdir(mPath.c_str());
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool IsMade() const { return !mPath.empty(); }
    // The path of a file in the folder, removed with it.
    std::string File(const std::string& name)
    {
        mFiles.push_back(mPath + "/" + name);
        return mFiles.back();
    }

private:
    std::string mPath;
    std::vector<std::string> mFiles;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    std::string bin = ZENTA_BUNDLE_BIN_DIR;
    int deadlineSeconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--bundle" && i + 1 < argc) {
            bin = std::string(argv[++i]) + "/bin";
        } else if (argument == "--deadline" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            deadlineSeconds = std::atoi(argv[++i]);
        } else if (i == 1 && std::atoi(argv[i]) > 0) {
            runs = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr,
                         "usage: zenta_startup_bench [runs] [--bundle FOLDER] "
                         "[--deadline SECONDS]\n");
            return kStartupBenchUnusable;
        }
    }
    const std::string program = bin + "/ZENTA";
    const std::string missing = MissingFromBundle(bin);
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "zenta_startup_bench: the bundle lacks %s; build it first "
                     "(cmake --build BUILD --target bundle). Nothing measured.\n",
                     missing.c_str());
        return kStartupBenchNotUp;
    }
    RunFolder folder;
    if (!folder.IsMade()) {
        std::perror("zenta_startup_bench: no folder for the run's files");
        return kStartupBenchUnusable;
    }
    const std::string scenario = folder.File("scenario");
    const std::string transcript = folder.File("transcript");
    // The library's own rules answer what the windows ask at start (the PSO
    // dialogs' lists and proposals), as the library does: without them the
    // start would look cheaper than it is.
    const std::string rules = bin + "/../Frameworks/KxAppLibRecords/Default.rules";
    {
        std::ofstream out(scenario);
        out << ReadAll(bin + "/../Frameworks/KxAppLibRecords/Default.scenario")
            << "\nsend 12 0 0 0\n";
    }
    const std::string bareOutput = folder.File("bare");
    const std::string errorsFile = folder.File("errors");
    // Appended to, and emptied before each start: what the failing start wrote.
    const int errors = open(errorsFile.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_APPEND, 0644);
    const auto emptyErrors = [errors] {
        if (ftruncate(errors, 0) != 0)
            std::perror("zenta_startup_bench: the file of the program's errors");
    };

    std::vector<Run> zenta;
    std::vector<Run> bare;
    for (int i = 0; i < runs; ++i) {
        std::remove(transcript.c_str());
        emptyErrors();
        zenta.push_back(Measure({program},
                                {"KXAPPLIB_SCENARIO=" + scenario, "KXAPPLIB_RULES=" + rules,
                                 "KXAPPLIB_TRANSCRIPT=" + transcript},
                                -1, errors, deadlineSeconds, [&] {
                                    const std::string text = ReadAll(transcript);
                                    return text.find("expect 5480 0 0 0") != std::string::npos &&
                                           text.find("send 1101 90") != std::string::npos;
                                }));
        if (!zenta.back().cameUp)
            return NotUp(program, zenta.back(), ReadAll(errorsFile));
        const int fd = open(bareOutput.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        emptyErrors();
        bare.push_back(Measure({BARE_FRAME_PROGRAM}, {}, fd, errors, deadlineSeconds, [&] {
            return ReadAll(bareOutput).find("painted") != std::string::npos;
        }));
        close(fd);
        if (!bare.back().cameUp)
            return NotUp(BARE_FRAME_PROGRAM, bare.back(), ReadAll(errorsFile));
    }
    close(errors);
    const auto report = [](const char* name, const std::vector<Run>& set) {
        std::vector<double> painted;
        std::vector<double> exits;
        std::vector<double> cpu;
        long peak = 0;
        for (const Run& run : set) {
            painted.push_back(run.paintedMs);
            exits.push_back(run.exitMs);
            cpu.push_back(run.cpuMs);
            peak = std::max(peak, run.peakKb);
        }
        std::printf("%-10s painted %8.1f ms   exit %8.1f ms   cpu %8.1f ms   peak RSS %7ld kB\n",
                    name, Median(painted), Median(exits), Median(cpu), peak);
        return std::vector<double>{Median(painted), Median(exits), Median(cpu),
                                   static_cast<double>(peak)};
    };
    std::printf("%d runs each, medians of wall and processor time, largest peak memory\n", runs);
    const std::vector<double> z = report("ZENTA", zenta);
    const std::vector<double> b = report("bare frame", bare);
    std::printf("ratio      painted %8.2f      exit %8.2f      cpu %8.2f      peak RSS %7.2f\n",
                z[0] / b[0], z[1] / b[1], z[2] / b[2], z[3] / b[3]);
    std::printf("goal: wall time at most 2x, peak memory at most 1.3x\n");
    return kStartupBenchMeasured;
}
