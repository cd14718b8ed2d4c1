// The X11 root window backend: the composed picture becomes a pixmap that outlives this
// connection, the root window's background, and the value of the two properties desktop
// programs and transparent terminals read to find the background (_XROOTPMAP_ID,
// ESETROOT_PMAP_ID).

#include "platform/desktop_wallpaper.h"

#include <QSysInfo>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform
{

namespace
{

// Xlib's default error handler ends the process; errors of our requests are counted instead.
int g_xErrors = 0;
int countError(Display*, XErrorEvent*)
{
    ++g_xErrors;
    return 0;
}

class ErrorTrap
{
public:
    ErrorTrap() : m_previous(XSetErrorHandler(countError)) { g_xErrors = 0; }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    int (*m_previous)(Display*, XErrorEvent*);
};

Pixmap pixmapProperty(Display* dpy, Window root, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Pixmap result = 0;
    if (XGetWindowProperty(dpy, root, property, 0, 1, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_PIXMAP && format == 32 && count == 1 && data)
        result = *reinterpret_cast<Pixmap*>(data);
    if (data) XFree(data);
    return result;
}

// The picture in the server's pixel layout; a null image for a visual we do not handle.
QImage toVisual(const QImage& picture, const Visual* visual, int depth)
{
    if ((depth == 24 || depth == 32) && visual->red_mask == 0xff0000 &&
        visual->green_mask == 0xff00 && visual->blue_mask == 0xff)
        return picture.convertToFormat(QImage::Format_RGB32);
    if (depth == 16 && visual->red_mask == 0xf800 && visual->green_mask == 0x7e0 &&
        visual->blue_mask == 0x1f)
        return picture.convertToFormat(QImage::Format_RGB16);
    return {};
}

} // namespace

QSize x11ScreenSize()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return {};
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return {};
    const QSize size(DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy)));
    XCloseDisplay(dpy);
    return size;
}

QString setRootWindowPicture(const QImage& picture, int placement, int x, int y)
{
    const QByteArray displayName = qgetenv("DISPLAY");
    if (displayName.isEmpty()) return QStringLiteral("No X display is set (DISPLAY is empty).");
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return QStringLiteral("The X display \"%1\" could not be opened.")
            .arg(QString::fromLocal8Bit(displayName));

    ErrorTrap trap;
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    const int depth = DefaultDepth(dpy, screen);
    Visual* visual = DefaultVisual(dpy, screen);
    const QSize size(DisplayWidth(dpy, screen), DisplayHeight(dpy, screen));

    QImage pixels = toVisual(composeWallpaper(picture, size, placement, x, y), visual, depth);
    if (pixels.isNull()) {
        XCloseDisplay(dpy);
        return QStringLiteral(
                   "The X display's colour depth (%1 bits) is not one Skyglass can draw on.")
            .arg(depth);
    }
    XImage* image =
        XCreateImage(dpy, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(pixels.bits()),
                     pixels.width(), pixels.height(), pixels.depth(), pixels.bytesPerLine());
    if (!image) {
        XCloseDisplay(dpy);
        return QStringLiteral("The X display refused the wallpaper picture.");
    }
    // QImage keeps pixels as native words; Xlib swaps them if the server wants another order.
    image->byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;

    const Pixmap pixmap = XCreatePixmap(dpy, root, size.width(), size.height(), depth);
    GC gc = XCreateGC(dpy, pixmap, 0, nullptr);
    XPutImage(dpy, pixmap, gc, image, 0, 0, 0, 0, size.width(), size.height());
    XFreeGC(dpy, gc);
    image->data = nullptr; // the pixels belong to the QImage
    XDestroyImage(image);

    // A background left by a setter that kept its pixmap past its exit (as this one does) is
    // freed by ending that retained client; both properties name it then.
    const Atom rootId = XInternAtom(dpy, "_XROOTPMAP_ID", False);
    const Atom esetrootId = XInternAtom(dpy, "ESETROOT_PMAP_ID", False);
    const Pixmap previous = pixmapProperty(dpy, root, rootId);
    if (previous && previous == pixmapProperty(dpy, root, esetrootId)) {
        XKillClient(dpy, previous);
        XSync(dpy, False);
        g_xErrors = 0; // already gone: nothing to free
    }
    XChangeProperty(dpy, root, rootId, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XChangeProperty(dpy, root, esetrootId, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
    XSetWindowBackgroundPixmap(dpy, root, pixmap);
    XClearWindow(dpy, root);
    XSetCloseDownMode(dpy, RetainPermanent);
    XSync(dpy, False);
    const int errors = g_xErrors;
    XCloseDisplay(dpy);
    if (errors)
        return QStringLiteral("The X display reported %1 error(s) while the wallpaper was set.")
            .arg(errors);
    return {};
}

} // namespace platform
