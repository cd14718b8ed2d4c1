/*
 * Shows one picture at a time in a scrolling window: a still picture in one label, or an animated
 * GIF in another. A single-shot timer steps the GIF frame by frame and keeps count of its loops.
 * The window shares image_file with the download code and keeps a list of every file it has shown.
 * Closing the window, by its title bar or its menu, stops playback and deletes those files from
 * the working directory. It also puts the main window back.
 */
#include "imagery/image_window.h"

#include "context/app_context.h"
#include "imagery/picture_decoder.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

namespace imagery
{

TfrmImage::TfrmImage(context::AppContext& ctx) : QMainWindow(nullptr), ctx(ctx)
{
    setObjectName(QStringLiteral("frmImage"));
    setAccessibleName(QStringLiteral("Image"));
    setWindowTitle(QStringLiteral("Skyglass "));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QMenu* maximize = options->addMenu(QStringLiteral("&Maximize on open"));
    // Yes and No behave as a pair; No starts checked until FormShow reads the saved setting.
    mnuMOYes1 = maximize->addAction(QStringLiteral("&Yes"), this, &TfrmImage::mnuMOYes1Click);
    mnuMONo1 = maximize->addAction(QStringLiteral("&No"), this, &TfrmImage::mnuMONo1Click);
    for (QAction* a : {mnuMOYes1, mnuMONo1})
        a->setCheckable(true);
    mnuMONo1->setChecked(true);
    mnuSaveAsWallpaper1 = options->addAction(QStringLiteral("Save As &Wallpaper"), this,
                                             &TfrmImage::mnuSaveAsWallpaper1Click);
    options->addSeparator();
    mnuPrint1 = options->addAction(QStringLiteral("&Print"), this, &TfrmImage::mnuPrint1Click);
    mnuClose1 = options->addAction(QStringLiteral("&Close"), this, &TfrmImage::mnuClose1Click);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpContentsF11 = help->addAction(QStringLiteral("Help &Contents (F1)"), this,
                                         &TfrmImage::mnuHelpContentsF11Click);
    mnuHelpContentsF11->setShortcut(QKeySequence(Qt::Key_F1));
    mnuMOYes1->setObjectName(QStringLiteral("mnuMOYes1"));
    mnuMONo1->setObjectName(QStringLiteral("mnuMONo1"));
    mnuSaveAsWallpaper1->setObjectName(QStringLiteral("mnuSaveAsWallpaper1"));
    mnuPrint1->setObjectName(QStringLiteral("mnuPrint1"));
    mnuClose1->setObjectName(QStringLiteral("mnuClose1"));
    mnuHelpContentsF11->setObjectName(QStringLiteral("mnuHelpContentsF11"));

    // A picture larger than the window can be scrolled rather than being cut off.
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("pictureArea"));
    m_area->setAccessibleName(QStringLiteral("Picture"));
    m_area->setFrameShape(QFrame::NoFrame);
    // Not resizable, so the canvas keeps the size resizeCanvas gives it and the scroll bars appear
    // for a larger picture.
    m_area->setWidgetResizable(false);
    m_canvas = new QWidget;
    m_canvas->setAutoFillBackground(true);
    Image1 = new QLabel(m_canvas);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Picture"));
    GIFImage1 = new QLabel(m_canvas);
    GIFImage1->setObjectName(QStringLiteral("GIFImage1"));
    GIFImage1->setAccessibleName(QStringLiteral("Animated picture"));
    GIFImage1->hide();
    m_gifTimer = new QTimer(this);
    // Single-shot, because each step schedules the next with that frame's own delay.
    m_gifTimer->setSingleShot(true);
    connect(m_gifTimer, &QTimer::timeout, this, &TfrmImage::gifTimeout);
    m_area->setWidget(m_canvas);
    setCentralWidget(m_area);

    StatusBar1 = new QLabel(QStringLiteral(" Thank you for using Skyglass..."));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(false);

    setWindowColour(Qt::black);
    resize(kDesignWidth, kDesignHeight);
    // The window starts centred on the primary screen; without a screen it stays where the system
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmImage::~TfrmImage()
{
    // FormDestroy: an animation still held stops before the window goes.
    clearGif();
}

void TfrmImage::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void TfrmImage::setAnimate(bool on)
{
    // Stored even with no GIF loaded; restartGif reads it when the next GIF arrives and starts
    // playback then.
    m_animate = on;
    if (m_gif.isNull()) return;
    if (on && !m_playing)
        startGif();
    else if (!on && m_playing)
        stopGif();
}

void TfrmImage::setCurrentFrame(int frame)
{
    // Frames are numbered from 1 here and from 0 inside; a frame out of range, or a call with no
    // GIF, is ignored. While playing, the timer is restarted so the chosen frame gets its full
    // delay.
    if (m_gif.isNull() || frame < 1 || frame > m_gif.frameCount()) return;
    showGifFrame(frame - 1);
    if (m_playing) scheduleGifStep();
}

int TfrmImage::currentFrame() const
{
    return m_gif.isNull() ? 0 : m_gif.current + 1;
}

int TfrmImage::frameCount() const
{
    return m_gif.frameCount();
}

void TfrmImage::showGifFrame(int index)
{
    m_gif.current = index;
    GIFImage1->setPixmap(QPixmap::fromImage(m_gif.image()));
    // This may equal frameCount; stepGif treats that as the end of a pass.
    m_nextFrame = index + 1;
}

bool TfrmImage::stepGif()
{
    // At the end of the first pass, playsLeft takes the picture's loop count. With loopCount 2 the
    // passes run 1, 2, 3, then stop: three in all. A loop count of 0 stops after one pass, and a
    // negative one never reaches 0, so it plays without end.
    if (m_nextFrame >= m_gif.frameCount()) {
        if (m_firstPass) {
            m_playsLeft = m_gif.loopCount;
            m_firstPass = false;
        }
        if (m_playsLeft == 0) {
            // Played out: the last frame stays, and a new start begins with the first pass.
            m_nextFrame = 0;
            m_firstPass = true;
            m_playsLeft = -1;
            return false;
        }
        if (m_playsLeft > 0) --m_playsLeft;
        m_nextFrame = 0;
    }
    showGifFrame(m_nextFrame);
    return true;
}

void TfrmImage::startGif()
{
    // A picture already played out does not start, and m_playing stays false.
    if (!stepGif()) return;
    m_playing = true;
    scheduleGifStep();
}

void TfrmImage::scheduleGifStep()
{
    // A picture of one frame plays on without anything to change: no timer, however short its
    // delay, keeps waking the program for it.
    if (m_gif.frameCount() > 1) m_gifTimer->start(m_gif.delays[m_gif.current]);
}

void TfrmImage::stopGif()
{
    m_playing = false;
    m_gifTimer->stop();
    // A later setAnimate(true) therefore begins again from the first frame.
    m_nextFrame = 0;
}

void TfrmImage::gifTimeout()
{
    // A timeout already queued when playback stopped is ignored.
    if (!m_playing) return;
    if (stepGif())
        scheduleGifStep();
    else
        m_playing = false;
}

// Resets the loop count and redraws the current frame, so a fresh GIF begins its passes anew; it
// plays only if animation was asked for.
void TfrmImage::restartGif()
{
    m_playing = false;
    m_gifTimer->stop();
    m_firstPass = true;
    m_playsLeft = -1;
    showGifFrame(m_gif.current);
    if (m_animate) startGif();
}

void TfrmImage::loadGif(const QString& path)
{
    // A DecodeError from decodeGif passes to the caller; show_map_file catches it.
    showPicture(decodeGif(path));
}

void TfrmImage::showPicture(Picture picture)
{
    // A null picture leaves whatever is on show unchanged.
    if (picture.isNull()) return;
    if (picture.type != PictureType::Gif) {
        const QSize size = picture.size();
        // Handed over rather than copied: a large picture is held once, not twice.
        QImage image = picture.image();
        picture = Picture();
        Image1->setPixmap(QPixmap::fromImage(std::move(image)));
        Image1->resize(size);
        resizeCanvas();
        return;
    }
    // The old GIF's timer is stopped before the new frames replace it.
    clearGif();
    m_gif = std::move(picture);
    restartGif();
    GIFImage1->resize(m_gif.size());
    resizeCanvas();
}

void TfrmImage::clearGif()
{
    if (m_gif.isNull()) return;
    stopGif();
    GIFImage1->clear();
    m_gif = Picture();
}

QSize TfrmImage::gifSize() const
{
    return m_gif.size();
}

void TfrmImage::loadPicture(const QString& path)
{
    // A still picture is wrapped as one frame with no delay, so showPicture takes its still branch
    // unless the path names a GIF.
    Picture picture;
    picture.type = pictureTypeFor(path);
    picture.frames << loadStillPicture(path);
    picture.delays << 0;
    showPicture(std::move(picture));
}

void TfrmImage::showGifControl()
{
    // Clearing the GIF here stops any animation left over from the previous picture before the new
    // one loads.
    Image1->hide();
    Image1->resize(0, 0);
    GIFImage1->show();
    clearGif();
    GIFImage1->move(0, 0);
}

void TfrmImage::showPictureControl()
{
    GIFImage1->hide();
    GIFImage1->resize(0, 0);
    Image1->show();
    Image1->move(0, 0);
}

void TfrmImage::resizeCanvas()
{
    QSize size(0, 0);
    for (const QLabel* l : {Image1, GIFImage1})
        if (!l->isHidden()) size = size.expandedTo(l->size());
    m_canvas->resize(size);
}

void TfrmImage::setWindowColour(const QColor& colour)
{
    m_colour = colour;
    // Both the viewport and the canvas are coloured, so the area around a picture smaller than the
    // window matches it.
    for (QWidget* w : {static_cast<QWidget*>(m_area->viewport()), m_canvas}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

void TfrmImage::setMaximizeButton(bool present)
{
    // Returns early because setWindowFlags hides the window, which would flicker for no change.
    if (present == hasMaximizeButton()) return;
    const bool visible = isVisible();
    if (present)
        setWindowFlags(Qt::Window);
    else
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    if (visible) show(); // changing the flags hides a window
}

bool TfrmImage::hasMaximizeButton() const
{
    const Qt::WindowFlags f = windowFlags();
    // Without CustomizeWindowHint the system's default frame is in use, which is counted as having
    // the button.
    return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowMaximizeButtonHint);
}

void TfrmImage::fitPictureArea(const QSize& area)
{
    // The window is made large enough for the picture plus the menu bar and status bar; for
    // example, a 600x400 GIF with bars of 22 and 20 gives 600x442.
    const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    resize(area.width(), area.height() + chrome);
}

void TfrmImage::showLoopSecondFrame()
{
    move(0, 0);
    m_animate = true;
    fitPictureArea(gifSize());
    if (m_gif.isNull()) return;
    // The loop restarts from its first frame, which is painted before the jump to frame 2, and
    // timing continues from there.
    m_gif.current = 0;
    restartGif();
    repaint();
    setCurrentFrame(2);
}

QSize TfrmImage::pictureAreaSize() const
{
    return m_area->size();
}

QImage TfrmImage::shownPicture() const
{
    // Gives the GIF's frame on show, the still picture, or a null image when neither label is
    // visible.
    if (!GIFImage1->isHidden()) return m_gif.shownImage();
    return Image1->isHidden() ? QImage() : Image1->pixmap().toImage();
}

QImage TfrmImage::grabClientArea()
{
    return m_area->grab().toImage();
}

void TfrmImage::printTo(QPrinter& printer)
{
    const QImage shot = grabClientArea();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = shot.size();
    // The grab is scaled to the page keeping its proportions: 800x600 on a 4000x5000 page becomes
    // 4000x3000, drawn from the page's top left.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(shot.rect());
    painter.drawImage(0, 0, shot);
}

void TfrmImage::showImageWindow()
{
    // Every file shown while the window is open is remembered once, so closing deletes them all,
    // not only the last.
    if (!ctx.state.image_file.isEmpty() && !m_shownFiles.contains(ctx.state.image_file))
        m_shownFiles << ctx.state.image_file;
    // The saved maximize choice is applied only when the window opens, not each time a picture
    // arrives in an open window.
    if (!isVisible()) FormShow();
    show();
    raise();
    activateWindow();
}

void TfrmImage::FormShow()
{
    const bool maximized = ctx.readFlag(QStringLiteral("Settings"), QStringLiteral("MaxOpenImage"));
    mnuMOYes1->setChecked(maximized);
    mnuMONo1->setChecked(!maximized);
    setWindowState(maximized ? (windowState() | Qt::WindowMaximized)
                             : (windowState() & ~Qt::WindowMaximized));
    // The main window is minimised while a picture is on show; FormClose restores it.
    ctx.main().minimize();
}

void TfrmImage::FormClose()
{
    hide();
    setMaximizeButton(true);
    setAnimate(false);
    clearGif();
    // In "ci" web mode the main window is left minimised.
    if (ctx.state.web_mode != QLatin1String("ci")) ctx.main().restore();
    if (!ctx.state.image_file.isEmpty()) m_shownFiles << ctx.state.image_file;
    // A name listed twice is harmless, since each file is removed only if it still exists.
    for (const QString& name : std::as_const(m_shownFiles)) {
        const QString local = platform::workingFile(name);
        if (QFile::exists(local)) QFile::remove(local);
    }
    m_shownFiles.clear();
    // During an unattended run image_file is kept for the code that fetched the picture.
    if (!ctx.state.auto_fetch) ctx.state.image_file.clear();
    setWindowColour(Qt::black);
}

void TfrmImage::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar or by close() goes through the same clean-up as the menu.
    FormClose();
    event->accept();
}

void TfrmImage::mnuMOYes1Click()
{
    mnuMOYes1->setChecked(true);
    mnuMONo1->setChecked(false);
    // FormShow reads this setting through readFlag the next time the window opens; No stores an
    // empty value.
    ctx.writeSetting(QStringLiteral("Settings"), QStringLiteral("MaxOpenImage"),
                     QStringLiteral("y"));
}

void TfrmImage::mnuMONo1Click()
{
    mnuMONo1->setChecked(true);
    mnuMOYes1->setChecked(false);
    ctx.writeSetting(QStringLiteral("Settings"), QStringLiteral("MaxOpenImage"), QString());
}

void TfrmImage::mnuSaveAsWallpaper1Click()
{
    ctx.commands().run(context::cmd::kWallpaperSaveAs);
}

void TfrmImage::mnuPrint1Click()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Without a printer, printing to a PDF file is the only way to print at all.
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     QPrinterInfo::availablePrinters().isEmpty());
    if (dialog.exec() == QDialog::Accepted) printTo(printer);
}

void TfrmImage::mnuHelpContentsF11Click()
{
    ctx.commands().run(context::cmd::kHelpContents);
}

} // namespace imagery
