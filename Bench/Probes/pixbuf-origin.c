// A probe loaded into the program (LD_PRELOAD) that says where each pixbuf
// that GTK itself makes while drawing comes from: the icon file it was
// coloured from, the window and the containers being drawn, and the colour
// GTK painted it in. In the file that PIXBUF_ORIGIN_LOG names, a line
// "made N: WxH ICON [WINDOW] in CONTAINERS" for each pixbuf as it is made,
// and "colour N: R,G,B" (its first opaque pixel) once the next one is made:
// the probe holds each pixbuf until then, when GTK has painted it.
//
//   flags=$(pkg-config --cflags --libs gtk+-3.0)
//   gcc -shared -fPIC -O1 -o /tmp/pixbuf-origin.so Bench/Probes/pixbuf-origin.c $flags -ldl
//   PIXBUF_ORIGIN_LOG=/tmp/origin.log Bench/pso-soak.sh --preload /tmp/pixbuf-origin.so
//
// GTK binds its own calls inside its library, so only its calls into other
// libraries can be caught: gdk_pixbuf_new (gdk-pixbuf) and g_file_get_uri
// (GIO, which the symbolic icon loader calls for each colouring it does not
// have yet). The container named first is the last widget whose "draw"
// signal began: a widget with no handler of its own is drawn without the
// signal, so it is the nearest wx container.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kTextLength = 600, kUriLength = 512, kBytesPerPixel = 4 };

static GtkWidget* sDrawing;
static FILE* sLog;
static char sLastIcon[kUriLength];
static GdkPixbuf* sPrevious;  // held until the next one is made, when GTK has painted it
static int sMade;

static gboolean OnDraw(GSignalInvocationHint* hint, guint count, const GValue* values,
                       gpointer data)
{
    (void)hint;
    (void)count;
    (void)data;
    sDrawing = GTK_WIDGET(g_value_get_object(&values[0]));
    return TRUE;
}

__attribute__((constructor)) static void Install(void)
{
    g_type_class_ref(GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(g_signal_lookup("draw", GTK_TYPE_WIDGET), 0, OnDraw, NULL, NULL);
}

static int CalledFromGtk(void* address)
{
    Dl_info info;
    return dladdr(address, &info) && info.dli_fname != NULL &&
           strstr(info.dli_fname, "libgtk-3") != NULL;
}

static FILE* Log(void)
{
    if (sLog == NULL) {
        const char* path = getenv("PIXBUF_ORIGIN_LOG");
        sLog = fopen(path != NULL ? path : "/tmp/pixbuf-origin.log", "w");
        if (sLog != NULL)
            setvbuf(sLog, NULL, _IOLBF, 0);
    }
    return sLog;
}

char* g_file_get_uri(GFile* file)
{
    static char* (*real)(GFile*);
    if (real == NULL)
        real = (char* (*)(GFile*))dlsym(RTLD_NEXT, "g_file_get_uri");
    char* uri = real(file);
    if (uri != NULL && CalledFromGtk(__builtin_return_address(0))) {
        const char* slash = strrchr(uri, '/');
        snprintf(sLastIcon, sizeof sLastIcon, "%s", slash != NULL ? slash + 1 : uri);
    }
    return uri;
}

// The colour of the first opaque pixel of the pixbuf made before.
static void WriteColourOfPrevious(void)
{
    if (sPrevious == NULL)
        return;
    if (gdk_pixbuf_get_n_channels(sPrevious) == kBytesPerPixel && Log() != NULL) {
        const guchar* pixel = gdk_pixbuf_read_pixels(sPrevious);
        const int count = gdk_pixbuf_get_width(sPrevious) * gdk_pixbuf_get_height(sPrevious);
        for (int k = 0; k < count - 1 && pixel[3] == 0; ++k) pixel += kBytesPerPixel;
        fprintf(Log(), "colour %d: %d,%d,%d\n", sMade - 1, pixel[0], pixel[1], pixel[2]);
    }
    g_object_unref(sPrevious);
    sPrevious = NULL;
}

GdkPixbuf* gdk_pixbuf_new(GdkColorspace space, gboolean alpha, int bits, int width, int height)
{
    static GdkPixbuf* (*real)(GdkColorspace, gboolean, int, int, int);
    if (real == NULL)
        real = (GdkPixbuf * (*)(GdkColorspace, gboolean, int, int, int))
            dlsym(RTLD_NEXT, "gdk_pixbuf_new");
    GdkPixbuf* pixbuf = real(space, alpha, bits, width, height);
    if (pixbuf == NULL || sDrawing == NULL || !CalledFromGtk(__builtin_return_address(0)))
        return pixbuf;
    GtkWidget* top = gtk_widget_get_toplevel(sDrawing);
    const char* title = GTK_IS_WINDOW(top) ? gtk_window_get_title(GTK_WINDOW(top)) : NULL;
    char text[kTextLength];
    int length = snprintf(text, kTextLength, "%dx%d %s [%s] in", width, height, sLastIcon,
                          title != NULL ? title : "");
    for (GtkWidget* up = sDrawing; up != NULL && up != top && length < kTextLength;
         up = gtk_widget_get_parent(up))
        length += snprintf(text + length, kTextLength - length, " %s", G_OBJECT_TYPE_NAME(up));
    WriteColourOfPrevious();
    if (Log() != NULL)
        fprintf(Log(), "made %d: %s\n", sMade, text);
    sPrevious = g_object_ref(pixbuf);
    ++sMade;
    sLastIcon[0] = '\0';
    return pixbuf;
}
