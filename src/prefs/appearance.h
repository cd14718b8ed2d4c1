#pragma once
// The main window's appearance: label colours, label transparency, the window colour and the
// background pictures. The appearance window calls these for each choice, and the main window
// calls the same routines at start-up to restore what was stored. They reach the main window
// through the application context only; without a main window they do nothing.

#include "context/app_context.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace prefs
{

// The names "formbkgd" holds for the five built-in pictures.
const QStringList& builtinBackgrounds();
// A built-in picture by name; a null image for another name.
QImage builtinBackground(const QString& name);

// Each converts the colour text (the stored form: a colour name, "$" + hex, or decimal); a
// text that is not a colour changes nothing and reports nothing.
void applyCaptionLabelColour(context::AppContext& ctx, const QString& colourText);
void applyCaptionLabelFontColour(context::AppContext& ctx, const QString& colourText);
void applyValueLabelFontColour(context::AppContext& ctx, const QString& colourText);
// The value labels and the credit line show the window's background, or their own.
void setLabelsTransparent(context::AppContext& ctx, bool transparent);

QColor windowColour(context::AppContext& ctx);
void setWindowColour(context::AppContext& ctx, const QColor& colour);

// Hides the six picture controls (each 1 x 1).
void hideAllBackgrounds(context::AppContext& ctx);
// Stores "formbkgd" := name and shows that built-in picture behind every label.
void showBuiltinBackground(context::AppContext& ctx, const QString& name);
// The first frame of a GIF file; a null image when the file is missing or not a GIF.
QImage loadBackgroundGif(const QString& path);
// Shows the user's picture tiled behind every label (a null picture leaves the control empty).
void showOwnBackground(context::AppContext& ctx, const QImage& picture);
// Back to the plain colour: no picture, the window colour `colour`.
void showPlainBackground(context::AppContext& ctx, const QColor& colour);
// The start-up restore of "formbkgd": a built-in name, a GIF path (6 characters or more; one
// that cannot be loaded is reported with its path) or the plain colour "Formbkcolor".
void restoreBackground(context::AppContext& ctx);
// The stored label colours and transparency, applied as at start-up.
void restoreLabelColours(context::AppContext& ctx);

// The message for a background file that cannot be loaded.
QString backgroundLoadError(const QString& path);

// A picture control behind the main window's labels: the first frame of a GIF, stretched over
// the control or tiled.
class BackgroundPicture : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    void clear() { setPicture(QImage()); }
    const QImage& picture() const { return m_picture; }
    void setStretch(bool on);
    void setTile(bool on);
    bool stretch() const { return m_stretch; }
    bool tile() const { return m_tile; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    QPixmap m_tiles;
    bool m_stretch = false;
    bool m_tile = false;
};

// The picture control of a built-in name ("GIFbkSky1" for "sky1", ...) or of the user's own
// file ("GIFbkgd1" for an empty name); nullptr without a main window.
BackgroundPicture* backgroundControl(context::AppContext& ctx, const QString& name);

} // namespace prefs
