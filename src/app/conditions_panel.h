#pragma once
// The main window's client area: the title line, the twelve caption/value rows, the moon
// picture, the credit line and the Minimize button, at their fixed places. It shows a
// ConditionsDisplay and a moon picture and keeps every value's accessible name in step with
// what it shows ("Temperature: 35°F"), so a screen reader speaks each value with its caption.

#include "conditions/conditions_display.h"

#include <QList>
#include <QMap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace app
{

// `base` in the face the windows were laid out with (a metric-compatible stand-in for the small
// sans-serif of the original layout) at `pixelSize`. The main window, its menus and status bar
// and the splash all use it, so the program's first paint loads one font face.
QFont layoutFont(const QFont& base, int pixelSize);

class ConditionsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ConditionsPanel(QWidget* parent = nullptr);

    // Labels, by their component names.
    QLabel *lblConditions, *lblSky1, *lblsky2, *lblTemperature, *lblTemp2, *lblHumidity, *lblHumid2,
        *lblPressure, *lblPress2, *lblWind, *lblWind2, *lblVisible, *lblVisible2, *lblSunrise,
        *lblSunrise2, *lblSunset, *lblSunset2, *lblMoonrise, *lblMoonRise2, *lblMoonset,
        *lblMoonSet2, *lblWindChill1, *lblWindChill2, *lblHeatIndex1, *lblHeatIndex2, *lblMoonPhase,
        *Label1;
    QPushButton* btnMinimize;
    // The 20 moon pictures, by picture key ("newmoonx", "GifImageL30x", ...).
    QMap<QString, QLabel*> moonPictures;

    // The lists the appearance routines work on.
    QList<QLabel*> captionLabels() const;
    QList<QLabel*> valueLabels() const;
    QList<QLabel*> transparencySet() const;

    void showDisplay(const conditions::ConditionsDisplay& display);
    // Shows one moon picture at its place below "Moon Phase:"; an empty key hides them all.
    void showMoon(const QString& pictureKey);
    // The moon picture shown, or an empty key.
    QString moonShown() const { return m_moonShown; }

    QColor windowColour() const;

private:
    void buildLabels();
    void buildMoonPictures();
    void nameValue(QLabel* value, const QString& caption);

    std::array<QLabel*, 12> m_captions{};
    std::array<QLabel*, 12> m_values{};
    QString m_moonShown;
};

} // namespace app
