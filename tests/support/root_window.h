#pragma once
// The X server's root window read back as a picture, for the tests that check what a
// wallpaper install put on the desktop.

#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

inline QImage rootWindowImage(Display* dpy)
{
    const int s = DefaultScreen(dpy);
    const int w = DisplayWidth(dpy, s), h = DisplayHeight(dpy, s);
    XImage* xi = XGetImage(dpy, RootWindow(dpy, s), 0, 0, w, h, AllPlanes, ZPixmap);
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.setPixel(x, y, 0xff000000u | (XGetPixel(xi, x, y) & 0xffffffu));
    XDestroyImage(xi);
    return out;
}
