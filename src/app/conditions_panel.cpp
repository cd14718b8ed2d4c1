/*
 * Builds the conditions panel's fixed-place labels and keeps them showing a ConditionsDisplay. The
 * constructor paints the panel black and gives it the layout font. buildLabels then makes the
 * title, the caption/value rows placed by kPlaces in kValueRows order, the moon caption, the
 * credit line and the Minimize button, and buildMoonPictures makes one hidden label per moon
 * picture key. Labels of the same look and pixel height share one LabelStyle. Later, showDisplay
 * fills the values and refreshes their accessible names, showMoon picks the single visible moon
 * picture, and the list accessors hand label groups to the appearance routines.
 */
#include "app/conditions_panel.h"

#include "conditions/moon_phase.h"

#include <QLabel>
#include <QPushButton>

#include <map>

namespace app
{

namespace
{

const QColor kTeal(0, 128, 128);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 128, 0);

// makeStyle turns each look into colours and alignment: the centred looks and Title are centred
// horizontally, Caption, Value and Credit are left aligned.
enum class Look { Caption, Value, CentredCaption, CentredValue, Title, Credit };

// A label's font, colours and alignment. The panel has a handful of these, made once and shared
// by every label of that look: a label given a copy of a shared font finds its font face in
// one step, where a font of its own would be resolved once more per label.
struct LabelStyle {
    QFont font;
    QPalette palette;
    Qt::Alignment alignment;
};

LabelStyle makeStyle(const QWidget& panel, Look look, int pixelHeight)
{
    // Starts from the panel's own font and palette, so every style keeps the layout font face and
    // changes only pixel size, colours and alignment. For example, Title at 13 gives bold 13-pixel
    // yellow on teal, centred.
    LabelStyle style{panel.font(), panel.palette(), {}};
    style.font.setPixelSize(pixelHeight);
    QPalette& pal = style.palette;
    switch (look) {
    case Look::Caption:
    case Look::CentredCaption:
        pal.setColor(QPalette::Window, kTeal);
        pal.setColor(QPalette::WindowText, Qt::black);
        break;
    case Look::Value:
    case Look::CentredValue:
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kLime);
        break;
    case Look::Title:
        style.font.setBold(true);
        pal.setColor(QPalette::Window, kTeal);
        pal.setColor(QPalette::WindowText, kYellow);
        break;
    case Look::Credit:
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kGreen);
        break;
    }
    const bool centred =
        look == Look::CentredCaption || look == Look::CentredValue || look == Look::Title;
    style.alignment = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    return style;
}

// Where each of the twelve rows sits: caption and value rectangles, the value's pixel height.
struct RowPlace {
    QRect caption;
    QRect value;
    int valueHeight;
    bool centred;
};
// Entry i places row i of kValueRows. The first ten run down the left with the caption at x 8 and
// the value to its right, 20 pixels apart with a wider gap after y 132. The last two stack caption
// above value in the right column at x 224 and are centred. Entry 2, for example, puts its caption
// at (8,72) 65×17 and a 12-pixel value at (80,72) 137×17.
constexpr RowPlace kPlaces[12] = {
    {{8, 32, 97, 17}, {112, 32, 185, 17}, 13, false},
    {{8, 52, 97, 17}, {112, 52, 185, 17}, 13, false},
    {{8, 72, 65, 17}, {80, 72, 137, 17}, 12, false},
    {{8, 92, 65, 17}, {80, 92, 137, 17}, 12, false},
    {{8, 112, 65, 17}, {80, 112, 137, 17}, 12, false},
    {{8, 132, 65, 17}, {80, 132, 137, 17}, 12, false},
    {{8, 160, 65, 17}, {80, 160, 97, 17}, 12, false},
    {{8, 180, 65, 17}, {80, 180, 97, 17}, 12, false},
    {{8, 200, 65, 17}, {80, 200, 97, 17}, 12, false},
    {{8, 220, 65, 17}, {80, 220, 97, 17}, 12, false},
    {{224, 72, 81, 17}, {224, 92, 81, 17}, 13, true},
    {{224, 112, 81, 17}, {224, 132, 81, 17}, 13, true},
};

// In the right column, below the "Moon Phase:" caption at y 152.
const QRect kMoonPlace(237, 177, 81, 65);

} // namespace

QFont layoutFont(const QFont& base, int pixelSize)
{
    QFont f = base;
    // Families in order of preference; Qt uses the first one that is installed.
    f.setFamilies({"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica", "sans-serif"});
    f.setPixelSize(pixelSize);
    return f;
}

ConditionsPanel::ConditionsPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("client");
    setAccessibleName("Current conditions");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Set before the labels are built, because makeStyle copies panel.font().
    setFont(layoutFont(font(), 11));
    buildLabels();
    buildMoonPictures();
}

void ConditionsPanel::buildLabels()
{
    // Keyed by look and pixel height, so all twelve row captions share the single (Caption or
    // CentredCaption, 13) entry of their look.
    std::map<std::pair<Look, int>, LabelStyle> styles;
    auto make = [this, &styles](const char* name, const QString& text, Look look, int height) {
        auto found = styles.find({look, height});
        // A style is computed only the first time its pair is asked for; later labels reuse the
        // stored one.
        if (found == styles.end())
            found = styles.emplace(std::pair{look, height}, makeStyle(*this, look, height)).first;
        const LabelStyle& style = found->second;
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(style.font);
        l->setPalette(style.palette);
        l->setAutoFillBackground(true);
        l->setAlignment(style.alignment);
        return l;
    };
    lblConditions = make("lblConditions", QString(), Look::Title, 13);
    lblConditions->setGeometry(0, 0, 321, 18);
    lblConditions->setAccessibleName("Conditions at");

    // kPlaces, m_captions and m_values hold 12 entries each, so kValueRows may have no more than
    // 12 rows.
    for (std::size_t i = 0; i < conditions::kValueRows.size(); ++i) {
        const conditions::ValueRow& row = conditions::kValueRows[i];
        const RowPlace& place = kPlaces[i];
        QLabel* caption = make(row.captionName, QString::fromLatin1(row.caption),
                               place.centred ? Look::CentredCaption : Look::Caption, 13);
        caption->setGeometry(place.caption);
        // The caption is spoken with its value; it is not a stop of its own.
        caption->setAccessibleName(QString());
        caption->setAccessibleDescription(QString());
        QLabel* value = make(row.valueName, QString(),
                             place.centred ? Look::CentredValue : Look::Value, place.valueHeight);
        value->setGeometry(place.value);
        value->setFocusPolicy(Qt::NoFocus);
        m_captions[i] = caption;
        m_values[i] = value;
    }
    // The named pointers are filled from these arrays by index, so their order must match
    // kValueRows; until this loop they hold no labels.
    QLabel** captions[] = {&lblSky1,     &lblTemperature, &lblHumidity,   &lblPressure,
                           &lblWind,     &lblVisible,     &lblSunrise,    &lblSunset,
                           &lblMoonrise, &lblMoonset,     &lblWindChill1, &lblHeatIndex1};
    QLabel** values[] = {&lblsky2,      &lblTemp2,    &lblHumid2,     &lblPress2,
                         &lblWind2,     &lblVisible2, &lblSunrise2,   &lblSunset2,
                         &lblMoonRise2, &lblMoonSet2, &lblWindChill2, &lblHeatIndex2};
    for (std::size_t i = 0; i < 12; ++i) {
        *captions[i] = m_captions[i];
        *values[i] = m_values[i];
    }
    // Runs after m_values is filled, because showDisplay writes through it; an empty display sets
    // the first texts and accessible names.
    showDisplay(conditions::ConditionsDisplay{}); // "n/a" in the derived values

    lblMoonPhase = make("lblMoonPhase", "Moon Phase:", Look::CentredCaption, 13);
    lblMoonPhase->setGeometry(224, 152, 81, 17);
    Label1 = make("Label1", "Conditions provided by Weather Underground.", Look::Credit, 11);
    Label1->move(11, 268);
    // Only a position was given, so the label is sized to its text.
    Label1->adjustSize(); // auto size

    btnMinimize = new QPushButton("&Minimize", this);
    btnMinimize->setObjectName("btnMinimize");
    btnMinimize->setGeometry(232, 245, 73, 23);
    btnMinimize->setCursor(Qt::PointingHandCursor);
    btnMinimize->setToolTip("Pressing the Enter key also works...");
    btnMinimize->setAccessibleDescription("Hides the window to the notification area");
    btnMinimize->setDefault(true);
}

void ConditionsPanel::buildMoonPictures()
{
    // Hidden until chosen; each is drawn the first time it is shown.
    for (const QString& key : conditions::moon_picture_keys()) {
        // Every picture sits at kMoonPlace; showMoon keeps at most one of them visible.
        auto* picture = new QLabel(this);
        picture->setObjectName(key);
        picture->setGeometry(kMoonPlace);
        picture->setAccessibleName(QStringLiteral("Moon phase: ") +
                                   conditions::moon_phase_name(key));
        picture->hide();
        moonPictures.insert(key, picture);
    }
}

void ConditionsPanel::nameValue(QLabel* value, const QString& caption)
{
    // Trimmed, so a blank or whitespace-only value is spoken as "none": caption "Wind:" with text
    // " " gives "Wind: none".
    const QString text = value->text().trimmed();
    value->setAccessibleName(caption + QLatin1Char(' ') +
                             (text.isEmpty() ? QStringLiteral("none") : text));
}

void ConditionsPanel::showDisplay(const conditions::ConditionsDisplay& d)
{
    lblConditions->setText(d.lblConditions);
    // Before the first fetch the title is empty, and the screen reader hears a placeholder instead
    // of nothing.
    lblConditions->setAccessibleName(
        d.lblConditions.isEmpty() ? QStringLiteral("No conditions fetched yet") : d.lblConditions);
    for (std::size_t i = 0; i < conditions::kValueRows.size(); ++i) {
        const conditions::ValueRow& row = conditions::kValueRows[i];
        m_values[i]->setText(d.*row.value);
        nameValue(m_values[i], QString::fromLatin1(row.caption));
    }
}

void ConditionsPanel::showMoon(const QString& pictureKey)
{
    // Every other picture is hidden first. With an empty or unknown key, all of them stay hidden
    // and m_moonShown stays empty.
    for (QLabel* picture : std::as_const(moonPictures))
        if (picture->objectName() != pictureKey) picture->hide();
    m_moonShown.clear();
    if (QLabel* picture = moonPictures.value(pictureKey)) {
        // The pixmap is loaded only on the first show and kept on the label afterwards.
        if (picture->pixmap().isNull()) picture->setPixmap(conditions::moon_pixmap(pictureKey));
        picture->setGeometry(kMoonPlace);
        picture->show();
        m_moonShown = pictureKey;
    }
}

QList<QLabel*> ConditionsPanel::captionLabels() const
{
    // The twelve row captions followed by lblMoonPhase: thirteen labels.
    QList<QLabel*> labels(m_captions.begin(), m_captions.end());
    return labels << lblMoonPhase;
}

QList<QLabel*> ConditionsPanel::valueLabels() const
{
    return QList<QLabel*>(m_values.begin(), m_values.end());
}

QList<QLabel*> ConditionsPanel::transparencySet() const
{
    // The twelve values followed by the credit line.
    return valueLabels() << Label1;
}

QColor ConditionsPanel::windowColour() const
{
    // Black as set in the constructor, unless the panel's palette has been changed since.
    return palette().color(QPalette::Window);
}

} // namespace app
