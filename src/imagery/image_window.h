#pragma once
// TfrmImage: the image window, a plain frame around one picture with a small menu to maximize
// on open, print, save the picture as wallpaper and close. GIF pictures (also animated) show
// in GIFImage1 through QMovie, every other picture in Image1. Created once and kept; shown and
// hidden, never recreated.

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QMovie;
class QPrinter;
class QScrollArea;

namespace context
{
class AppContext;
}

namespace imagery
{

class TfrmImage : public QMainWindow
{
    Q_OBJECT
public:
    // The window's size as laid out, and its caption.
    static constexpr int kDesignWidth = 332;
    static constexpr int kDesignHeight = 316;

    explicit TfrmImage(context::AppContext& ctx);
    ~TfrmImage() override;

    QLabel* Image1 = nullptr;    // JPEG, BMP
    QLabel* GIFImage1 = nullptr; // GIF, also animated
    QLabel* StatusBar1 = nullptr;
    QAction* mnuMOYes1 = nullptr;
    QAction* mnuMONo1 = nullptr;
    QAction* mnuSaveAsWallpaper1 = nullptr;
    QAction* mnuPrint1 = nullptr;
    QAction* mnuClose1 = nullptr;
    QAction* mnuHelpContentsF11 = nullptr;

    // The title bar text; the last title given is kept for the title tests.
    void setTitle(const QString& title);
    QString title() const { return windowTitle(); }

    // GIFImage1's properties. They hold across loads: a load applies them to the new picture.
    void setAnimate(bool on);
    bool animate() const { return m_animate; }
    // Frames are numbered from 1; a picture with fewer frames keeps its frame.
    void setCurrentFrame(int frame);
    int currentFrame() const;
    int frameCount() const;
    // Loads a GIF into GIFImage1. Raises DecodeError.
    void loadGif(const QString& path);
    void clearGif();
    QSize gifSize() const;
    // Loads a JPEG or BMP into Image1 (decoder by extension). Raises DecodeError.
    void loadPicture(const QString& path);

    // Which control shows the picture, with its zero size when hidden.
    void showGifControl();
    void showPictureControl();

    // The window colour behind the picture: black by default, white for some pictures.
    void setWindowColour(const QColor& colour);
    QColor windowColour() const { return m_colour; }
    void setMaximizeButton(bool present);
    bool hasMaximizeButton() const;
    // The window's size around a picture area of `area`.
    void fitPictureArea(const QSize& area);
    QSize pictureAreaSize() const;
    // The provider's animated radar loop: the window at the screen's corner, sized to the
    // loop's pictures, showing the loop's second frame (the one worth seeing).
    void showLoopSecondFrame(const QString& path);

    // The picture as shown: GIFImage1's current frame or Image1's picture; null when none.
    QImage shownPicture() const;
    // The client area as it is painted.
    QImage grabClientArea();
    // Prints the client area as a picture, scaled to fit the page.
    void printTo(QPrinter& printer);

    // Shows the window (not modal) and brings it to the front; FormShow runs when it was hidden.
    void showImageWindow();

    // Handlers.
    void FormShow();
    void FormClose();
    void mnuMOYes1Click();
    void mnuMONo1Click();
    void mnuSaveAsWallpaper1Click();
    void mnuPrint1Click();
    void mnuClose1Click() { close(); }
    void mnuHelpContentsF11Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyGifProperties();
    void resizeCanvas();

    context::AppContext& ctx;
    QScrollArea* m_area = nullptr;
    QWidget* m_canvas = nullptr;
    QMovie* m_movie = nullptr;
    bool m_animate = false;
    int m_frame = 1;
    QColor m_colour = Qt::black;
    // The downloads shown since the window opened: a picture replaced by another while the
    // window is open still has its file removed at close.
    QStringList m_shownFiles;
};

} // namespace imagery
