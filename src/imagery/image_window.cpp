#include "imagery/image_window.h"

#include "context/app_context.h"
#include "imagery/picture_decoder.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMovie>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

namespace imagery
{

TfrmImage::TfrmImage(context::AppContext& ctx) : QMainWindow(nullptr), ctx(ctx)
{
    setObjectName(QStringLiteral("frmImage"));
    setAccessibleName(QStringLiteral("Image"));
    setWindowTitle(QStringLiteral("Skyglass "));

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    QMenu* maximize = options->addMenu(QStringLiteral("&Maximize on open"));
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
    m_area->setWidget(m_canvas);
    setCentralWidget(m_area);

    StatusBar1 = new QLabel(QStringLiteral(" Thank you for using Skyglass..."));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAccessibleName(QStringLiteral("Status"));
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(false);

    setWindowColour(Qt::black);
    resize(kDesignWidth, kDesignHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmImage::~TfrmImage()
{
    // FormDestroy
    if (ctx.state.image_file_upper.contains(QLatin1String(".GIF"))) clearGif();
}

void TfrmImage::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void TfrmImage::setAnimate(bool on)
{
    m_animate = on;
    if (!m_movie) return;
    if (on && m_movie->state() != QMovie::Running)
        m_movie->start();
    else if (!on && m_movie->state() != QMovie::NotRunning)
        m_movie->stop();
}

void TfrmImage::setCurrentFrame(int frame)
{
    if (!m_movie || frame < 1 || frame > m_movie->frameCount()) return;
    // Without a frame cache the reader only goes forward (or back to the start). A looping
    // picture whose next frame cannot be read starts over at its first frame: stop when a step
    // does not move forward, or a damaged picture would keep the loop going for ever.
    const int target = frame - 1;
    if (target < m_movie->currentFrameNumber()) m_movie->jumpToFrame(0);
    while (m_movie->currentFrameNumber() < target) {
        const int before = m_movie->currentFrameNumber();
        if (!m_movie->jumpToNextFrame() || m_movie->currentFrameNumber() <= before) break;
    }
}

int TfrmImage::currentFrame() const
{
    return m_movie ? m_movie->currentFrameNumber() + 1 : 0;
}

int TfrmImage::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

void TfrmImage::loadGif(const QString& path)
{
    const QSize declared = checkGif(path);
    clearGif();
    m_movie = new QMovie(path, "gif", this);
    // Only the frame on show is kept: a loop of thousands of frames costs no more than one.
    m_movie->setCacheMode(QMovie::CacheNone);
    // Qt may accept the jump to the first frame and still have no frame to show.
    if (!m_movie->isValid() || !m_movie->jumpToFrame(0) || m_movie->currentFrameNumber() < 0) {
        const QString reason = m_movie->lastErrorString();
        clearGif();
        throw DecodeError{reason.isEmpty()
                              ? QStringLiteral("GIF image is not valid")
                              : QStringLiteral("GIF image is not valid (%1)").arg(reason)};
    }
    GIFImage1->setMovie(m_movie);
    QSize size = m_movie->currentImage().size();
    if (size.isEmpty()) size = declared;
    GIFImage1->resize(size);
    if (m_animate) m_movie->start();
    resizeCanvas();
}

void TfrmImage::clearGif()
{
    if (!m_movie) return;
    m_movie->stop();
    GIFImage1->setMovie(nullptr);
    GIFImage1->clear();
    delete m_movie;
    m_movie = nullptr;
}

QSize TfrmImage::gifSize() const
{
    return m_movie ? m_movie->currentImage().size() : QSize();
}

void TfrmImage::loadPicture(const QString& path)
{
    QImage picture = loadStillPicture(path);
    const QSize size = picture.size();
    // Handed over rather than copied: a large picture is held once, not twice.
    Image1->setPixmap(QPixmap::fromImage(std::move(picture)));
    Image1->resize(size);
    resizeCanvas();
}

void TfrmImage::showGifControl()
{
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
    for (QWidget* w : {static_cast<QWidget*>(m_area->viewport()), m_canvas}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, colour);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

void TfrmImage::setMaximizeButton(bool present)
{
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
    return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowMaximizeButtonHint);
}

void TfrmImage::fitPictureArea(const QSize& area)
{
    const int chrome = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    resize(area.width(), area.height() + chrome);
}

void TfrmImage::showLoopSecondFrame(const QString& path)
{
    move(0, 0);
    setAnimate(true);
    setCurrentFrame(2);
    loadGif(path);
    fitPictureArea(gifSize());
    loadGif(path);
    repaint();
    setAnimate(true);
    setCurrentFrame(2);
}

QSize TfrmImage::pictureAreaSize() const
{
    return m_area->size();
}

QImage TfrmImage::shownPicture() const
{
    if (!GIFImage1->isHidden())
        return m_movie ? m_movie->currentImage().convertToFormat(QImage::Format_RGB32) : QImage();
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
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(shot.rect());
    painter.drawImage(0, 0, shot);
}

void TfrmImage::showImageWindow()
{
    if (!ctx.state.image_file.isEmpty() && !m_shownFiles.contains(ctx.state.image_file))
        m_shownFiles << ctx.state.image_file;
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
    ctx.main().minimize();
}

void TfrmImage::FormClose()
{
    hide();
    setMaximizeButton(true);
    setAnimate(false);
    clearGif();
    if (ctx.state.web_mode != QLatin1String("ci")) ctx.main().restore();
    if (!ctx.state.image_file.isEmpty()) m_shownFiles << ctx.state.image_file;
    for (const QString& name : std::as_const(m_shownFiles)) {
        const QString local = platform::workingFile(name);
        if (QFile::exists(local)) QFile::remove(local);
    }
    m_shownFiles.clear();
    if (!ctx.state.auto_fetch) {
        ctx.state.image_file.clear();
        ctx.state.image_file_upper.clear();
    }
    setWindowColour(Qt::black);
}

void TfrmImage::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmImage::mnuMOYes1Click()
{
    mnuMOYes1->setChecked(true);
    mnuMONo1->setChecked(false);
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
