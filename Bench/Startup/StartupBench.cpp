// Start-up benchmark, run by hand under a display (not by the tests):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/Bench/zenta_startup_bench [runs]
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

#include <fcntl.h>
#include <sys/resource.h>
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

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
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

// Starts the program; `painted` tells from what has appeared so far whether
// the window is painted.
template <class Painted>
Run Measure(const std::vector<std::string>& command, const std::vector<std::string>& environment,
            int outputFd, Painted painted)
{
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        if (outputFd >= 0)
            dup2(outputFd, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (true) {
        if (run.paintedMs == 0 && painted())
            run.paintedMs = MsSince(start);
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
            break;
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s ended with status %d\n", command[0].c_str(), status);
    return run;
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
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string bin = ZENTA_BUNDLE_BIN_DIR;
    const std::string program = bin + "/ZENTA";
    RunFolder folder;
    if (!folder.IsMade()) {
        std::perror("zenta_startup_bench: no folder for the run's files");
        return 1;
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

    std::vector<Run> zenta;
    std::vector<Run> bare;
    for (int i = 0; i < runs; ++i) {
        std::remove(transcript.c_str());
        zenta.push_back(Measure({program},
                                {"KXAPPLIB_SCENARIO=" + scenario, "KXAPPLIB_RULES=" + rules,
                                 "KXAPPLIB_TRANSCRIPT=" + transcript},
                                -1, [&] {
                                    const std::string text = ReadAll(transcript);
                                    return text.find("expect 5480 0 0 0") != std::string::npos &&
                                           text.find("send 1101 90") != std::string::npos;
                                }));
        const int fd = open(bareOutput.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        bare.push_back(Measure({BARE_FRAME_PROGRAM}, {}, fd, [&] {
            return ReadAll(bareOutput).find("painted") != std::string::npos;
        }));
        close(fd);
    }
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
    return 0;
}
