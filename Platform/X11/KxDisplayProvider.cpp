#include "KxDisplayProvider.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <dirent.h>

#include <cstdio>
#include <cstring>
#include <string>

KxDisplayProvider::~KxDisplayProvider() = default;

namespace {

constexpr int kEDIDBlockSize = 128;

// Xlib's default error handler ends the process; an output that vanished
// between two requests must only make this request fail.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// A connection of our own to the X server, with X errors ignored while open.
class XConnection {
public:
    XConnection() : mDisplay(XOpenDisplay(nullptr))
    {
        if (mDisplay)
            mOldHandler = XSetErrorHandler(IgnoreXError);
    }
    ~XConnection()
    {
        if (!mDisplay)
            return;
        XSync(mDisplay, False);  // let pending errors reach our handler
        XSetErrorHandler(mOldHandler);
        XCloseDisplay(mDisplay);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return mDisplay; }
    Window Root() const { return DefaultRootWindow(mDisplay); }
    bool HasRandR() const
    {
        int eventBase = 0;
        int errorBase = 0;
        return XRRQueryExtension(mDisplay, &eventBase, &errorBase) != 0;
    }

private:
    Display* mDisplay;
    XErrorHandler mOldHandler = nullptr;
};

// Appends the display shown by output when it is connected and lit.
void AddActiveOutput(Display* display, XRRScreenResources* resources, RROutput output,
                     KxArray<KxDisplayInfo>& displays)
{
    XRROutputInfo* info = XRRGetOutputInfo(display, resources, output);
    if (!info)
        return;
    if (info->connection == RR_Connected && info->crtc != None) {
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, info->crtc)) {
            KxDisplayInfo entry;
            entry.displayId = static_cast<uint32_t>(output);
            entry.x = crtc->x;
            entry.y = crtc->y;
            entry.width = crtc->width;
            entry.height = crtc->height;
            displays.AddBack(entry);
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeOutputInfo(info);
}

// The lit outputs, the primary one first, then the others in server order.
void ListActiveOutputs(const XConnection& x, KxArray<KxDisplayInfo>& displays, int max)
{
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x.Get(), x.Root());
    if (!resources)
        return;
    const RROutput primary = XRRGetOutputPrimary(x.Get(), x.Root());
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < resources->noutput && displays.GetCount() < max; ++i) {
            const RROutput output = resources->outputs[i];
            if ((output == primary) == (pass == 0))
                AddActiveOutput(x.Get(), resources, output, displays);
        }
    }
    XRRFreeScreenResources(resources);
}

// The output's name ("HDMI-1"); empty when the server does not know it.
std::string OutputName(const XConnection& x, RROutput output)
{
    std::string name;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x.Get(), x.Root());
    if (!resources)
        return name;
    if (XRROutputInfo* info = XRRGetOutputInfo(x.Get(), resources, output)) {
        if (info->name)
            name.assign(info->name, static_cast<size_t>(info->nameLen));
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return name;
}

bool ReadEDIDProperty(const XConnection& x, RROutput output, unsigned char* buffer)
{
    const Atom edidAtom = XInternAtom(x.Get(), "EDID", True);
    if (edidAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XRRGetOutputProperty(x.Get(), output, edidAtom, 0, kEDIDBlockSize / 4, False, False,
                             AnyPropertyType, &type, &format, &count, &remaining, &data);
    const bool ok = status == Success && data && format == 8 && count >= kEDIDBlockSize;
    if (ok)
        std::memcpy(buffer, data, kEDIDBlockSize);
    if (data)
        XFree(data);
    return ok;
}

bool ReadFileBlock(const std::string& path, unsigned char* buffer)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    const size_t n = std::fread(buffer, 1, kEDIDBlockSize, file);
    std::fclose(file);
    if (n == kEDIDBlockSize)
        return true;
    std::memset(buffer, 0, kEDIDBlockSize);
    return false;
}

// The kernel names a connector "card<N>-<output>"; the X server often uses
// the same output name, so look for that connector's edid file.
bool ReadDrmEDID(const std::string& outputName, unsigned char* buffer)
{
    DIR* dir = opendir("/sys/class/drm");
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        const size_t dash = name.find('-');
        if (name.compare(0, 4, "card") != 0 || dash == std::string::npos ||
            name.compare(dash + 1, std::string::npos, outputName) != 0)
            continue;
        found = ReadFileBlock("/sys/class/drm/" + name + "/edid", buffer);
        break;
    }
    closedir(dir);
    return found;
}

}  // namespace

int KxXRandRDisplayProvider::ListDisplays(KxArray<KxDisplayInfo>& displays, int max)
{
    displays.Clear();
    XConnection x;
    if (!x.Get())
        return kNoDisplay;
    if (x.HasRandR())
        ListActiveOutputs(x, displays, max);
    if (displays.GetCount() == 0 && max > 0) {
        // A server without lit outputs (a virtual frame buffer) shows one
        // display: its screen.
        const int screen = DefaultScreen(x.Get());
        KxDisplayInfo entry;
        entry.displayId = static_cast<uint32_t>(x.Root());
        entry.width = DisplayWidth(x.Get(), screen);
        entry.height = DisplayHeight(x.Get(), screen);
        displays.AddBack(entry);
    }
    return 0;
}

int KxXRandRDisplayProvider::ReadEDID(uint32_t displayId, unsigned char* buffer)
{
    std::memset(buffer, 0, kEDIDBlockSize);
    XConnection x;
    if (!x.Get() || !x.HasRandR())
        return kNoConnection;
    const RROutput output = displayId;
    const std::string name = OutputName(x, output);
    if (name.empty())
        return kNoConnection;
    if (ReadEDIDProperty(x, output, buffer) || ReadDrmEDID(name, buffer))
        return 0;
    return kNoEDID;
}
