#pragma once
// TfrmImage: the image window, a plain frame around one picture with a small menu to maximize
// on open, print, save the picture as wallpaper and close. GIF pictures (also animated) show
// in GIFImage1, played frame by frame from the decoded picture, every other picture in Image1.
// Created once and kept; shown and hidden, never recreated.

#include "imagery/picture_decoder.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class QTimer;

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

    // GIFImage1's animation. It holds across loads: a picture loaded while it is on plays.
    void setAnimate(bool on);
    bool animate() const { return m_animate; }
    // Frames are numbered from 1; a picture with fewer frames keeps its frame.
    void setCurrentFrame(int frame);
    int currentFrame() const;
    int frameCount() const;
    // Decodes a GIF file and shows it in GIFImage1. Raises DecodeError.
    void loadGif(const QString& path);
    void clearGif();
    QSize gifSize() const;
    // Decodes a JPEG or BMP (decoder by extension) and shows it in Image1. Raises DecodeError.
    void loadPicture(const QString& path);
    // Shows a decoded picture: a GIF in GIFImage1 from its frame on show (playing on when the
    // animation is on), any other in Image1.
    void showPicture(Picture picture);
    // The GIF in GIFImage1; null when there is none.
    const Picture& gif() const { return m_gif; }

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
    // The provider's animated radar loop, already in GIFImage1: the window at the screen's
    // corner, sized to the loop's pictures, playing the loop afresh from its second frame (the
    // one worth seeing).
    void showLoopSecondFrame();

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
    void resizeCanvas();
    // Playing GIFImage1's picture, as Qt's movies play: started, a picture shows its next frame
    // at once and then each frame for its delay; at the end it plays over as often as its loop
    // count says, then stops at its last frame.
    void showGifFrame(int index);
    bool stepGif();
    void startGif();
    void scheduleGifStep();
    void stopGif();
    void restartGif();
    void gifTimeout();

    context::AppContext& ctx;
    QScrollArea* m_area = nullptr;
    QWidget* m_canvas = nullptr;
    Picture m_gif;
    QTimer* m_gifTimer = nullptr;
    bool m_animate = false;
    bool m_playing = false;
    int m_nextFrame = 0;     // the frame the next step shows, counted from 0
    bool m_firstPass = true; // the loop count is taken at the end of the first pass
    int m_playsLeft = -1;    // passes still to play after this one; -1 for ever
    QColor m_colour = Qt::black;
    // The downloads shown since the window opened: a picture replaced by another while the
    // window is open still has its file removed at close.
    QStringList m_shownFiles;
};

} // namespace imagery
