/*
 * Drives the appearance options window the way a user would and checks what it changes on the main
 * window. Each case creates a TestEnv, builds a main window with its options window, and triggers
 * menu actions of the options window. It then checks the stored settings, the messages caught by
 * RecordingDialogs, and the colours or background pictures the main window's panel shows. Cases
 * that build a second Windows after the first is destroyed check that a restart restores the
 * stored state. Modal colour and file dialogs are answered by a polling timer armed before the
 * action that opens them.
 */
#include "app/form1.h"
#include "context/app_context.h"
#include "platform/dialogs.h"
#include "prefs/appearance.h"
#include "prefs/appearance_window.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using prefs::BackgroundPicture;
using settings::read_setting;
using settings::write_setting;

namespace
{

// Answers the next modal dialog of type D as soon as it is open: `answer` runs on each tick
// until it returns true (it has closed the dialog).
template <class D> void answerDialog(std::function<bool(D*)> answer)
{
    // The timer has no parent and deletes itself only once answer returns true. It polls the
    // active modal widget every 5 ms, so it must be started before the action whose call blocks
    // until the modal dialog closes. It then fires inside that dialog's event loop.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (d && answer(d)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Succeeds on the first tick where a colour dialog is active: the colour is set, then accepted, so
// the caller receives exactly c.
void chooseColour(const QColor& c)
{
    answerDialog<QColorDialog>([c](QColorDialog* d) {
        d->setCurrentColor(c);
        d->accept();
        return true;
    });
}

// May take several ticks: each tick moves the dialog to the file's folder if needed, types the
// name, and tries again until the selection is exactly path.
void chooseFile(const QString& path)
{
    // The dialog takes the file in its folder.
    answerDialog<QFileDialog>([path](QFileDialog* d) {
        const QFileInfo file(path);
        if (d->directory().absolutePath() != file.absolutePath())
            d->setDirectory(file.absolutePath());
        // Typed into the name field, as a user would (a selection in the list needs the
        // folder read first).
        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit")) name->setText(file.fileName());
        if (d->selectedFiles().value(0) != path) return false;
        // accept is invoked by name and synchronously, so isVisible on the next line already shows
        // whether the dialog took the file.
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
        return !d->isVisible(); // else the dialog was not ready for it: again at the next tick
    });
}

// A main window with its appearance window, as the program has them.
struct Windows {
    // Member order matters: rec and guard are built before ctx and form, so dialogs raised while
    // the main window is built and shown are recorded. They are destroyed after it, because
    // members are destroyed in reverse order.
    platform::RecordingDialogs rec;
    platform::ScopedDialogs guard{&rec};
    context::AppContext ctx;
    std::unique_ptr<app::TForm1> form;
    Windows()
    {
        // The main window is shown before the appearance commands are registered, so it is already
        // on screen when options() opens the options window.
        form = std::make_unique<app::TForm1>(ctx);
        form->show();
        prefs::registerAppearanceCommands(ctx);
    }
    // Runs the "prefs:appearance" command on every call and returns the options window that ctx
    // holds, so cases may call it repeatedly to reach the same actions.
    prefs::TfrmOptions& options()
    {
        ctx.commands().run("prefs:appearance");
        return ctx.window<prefs::TfrmOptions>();
    }
    // The background picture controls shown.
    QStringList shownPictures() const
    {
        QStringList shown;
        // Only visible background controls are listed, by object name, so an empty list means no
        // picture is shown.
        for (auto* p : form->panel->findChildren<BackgroundPicture*>())
            if (p->isVisible()) shown << p->objectName();
        return shown;
    }
    BackgroundPicture* picture(const QString& objectName) const
    {
        return form->panel->findChild<BackgroundPicture*>(objectName);
    }
    // The panel's Window colour is the main window's background wherever no picture covers it.
    QColor windowColour() const { return form->panel->palette().color(QPalette::Window); }
};

// Reads one role of a label's palette, as set by the colour actions.
QColor role(QLabel* l, QPalette::ColorRole r)
{
    return l->palette().color(r);
}

// A point of the client area no label, button or moon picture covers.
const QPoint kBareSpot(310, 25);

} // namespace

// Each case works from a fresh TestEnv, so settings written by one case are not seen by the next.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    // Black for the value font equals the window background, so a warning is shown; the colour is
    // still stored by name and applied to every value label.
    void blackValueFontOnBlackWarnsAndStillStores()
    {
        TestEnv env;
        Windows w;
        // Armed before the trigger, since the action blocks in the colour dialog until it is
        // answered.
        chooseColour(Qt::black);
        w.options().findChild<QAction*>("mnuStatsFontColor")->trigger();
        QCOMPARE(w.rec.messages(),
                 QStringList{"Warning - this color is also the form background color."});
        QCOMPARE(read_setting("Settings", "statsfcolor"), QString("clBlack"));
        for (QLabel* l : w.form->panel->valueLabels())
            QCOMPARE(role(l, QPalette::WindowText), QColor(Qt::black));
    }

    // Named colours are stored by name ("clRed"), others as "$00" plus blue, green and red in hex:
    // (0x12,0x34,0x56) gives "$00563412". captions chooses the 13 caption labels, otherwise the 12
    // value labels; role is the palette role as an int.
    void labelColoursAreStoredAndRestoredAtTheNextStart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<int>("role");
        QTest::newRow("label colour, unnamed")
            << "mnuLabelColor" << QColor(0x12, 0x34, 0x56) << "labelcolor"
            << "$00563412" << true << int(QPalette::Window);
        QTest::newRow("label font, named")
            << "mnuLabelFontColor" << QColor(Qt::red) << "Labelfcolor"
            << "clRed" << true << int(QPalette::WindowText);
        QTest::newRow("stats font") << "mnuStatsFontColor" << QColor(255, 255, 0) << "statsfcolor"
                                    << "clYellow" << false << int(QPalette::WindowText);
    }
    // The first Windows lives in its own block and is destroyed before again is built, so the
    // second check sees only what was stored.
    void labelColoursAreStoredAndRestoredAtTheNextStart()
    {
        QFETCH(QString, entry);
        QFETCH(QColor, colour);
        QFETCH(QString, setting);
        QFETCH(QString, stored);
        QFETCH(bool, captions);
        QFETCH(int, role);
        TestEnv env;
        auto labels = [&](Windows& w) {
            return captions ? w.form->panel->captionLabels() : w.form->panel->valueLabels();
        };
        {
            Windows w;
            chooseColour(colour);
            w.options().findChild<QAction*>(entry)->trigger();
            QCOMPARE(read_setting("Settings", setting), stored);
            // A colour that differs from the background raises no message at all.
            QVERIFY(w.rec.log.isEmpty());
            QCOMPARE(labels(w).size(), captions ? 13 : 12);
            for (QLabel* l : labels(w))
                QCOMPARE(::role(l, QPalette::ColorRole(role)), colour);
        }
        Windows again;
        for (QLabel* l : labels(again))
            QCOMPARE(::role(l, QPalette::ColorRole(role)), colour);
    }

    // Sky is chosen first so a picture is shown; picking an own colour must clear formbkgd, hide
    // every picture and colour both windows.
    void ownColourColoursBothWindowsAndSurvivesARestart()
    {
        TestEnv env;
        const QColor chosen(10, 200, 30);
        {
            Windows w;
            w.options().findChild<QAction*>("mnuSky")->trigger();
            QCOMPARE(w.shownPictures(), QStringList{"GIFbkSky1"});
            chooseColour(chosen);
            w.options().findChild<QAction*>("mnuPickColor")->trigger();
            QCOMPARE(read_setting("Settings", "formbkgd"), QString(""));
            // (10,200,30) is stored as blue 0x1E, green 0xC8, red 0x0A, giving "$001EC80A".
            QCOMPARE(read_setting("Settings", "Formbkcolor"), QString("$001EC80A"));
            QCOMPARE(w.windowColour(), chosen);
            QCOMPARE(w.options().centralWidget()->palette().color(QPalette::Window), chosen);
            QVERIFY(w.shownPictures().isEmpty());
        }
        Windows again;
        QCOMPARE(again.windowColour(), chosen);
        QVERIFY(again.shownPictures().isEmpty());
        // After the restart the colour is really painted at a point of the panel that no label or
        // picture covers.
        QCOMPARE(again.form->panel->grab().toImage().pixelColor(kBareSpot), chosen);
    }

    // Picture entries store their built-in name and "n/a" as the colour; only the globe is
    // stretched, the others tiled. Default black clears formbkgd, stores "clBlack" and shows no
    // control.
    void backgroundChoicesApplyAndStoreAtOnce_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("formbkgd");
        QTest::addColumn<QString>("formbkcolor");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("stretched");
        QTest::newRow("globe") << "mnuGlobe"
                               << "globe1"
                               << "n/a"
                               << "GIFbkglobe1" << true;
        QTest::newRow("forest") << "mnuGreenForest"
                                << "forest1"
                                << "n/a"
                                << "GIFbkforest1" << false;
        QTest::newRow("mahogany") << "mnuMahogany"
                                  << "mahogany1"
                                  << "n/a"
                                  << "GIFbkmahogany1" << false;
        QTest::newRow("sky") << "mnuSky"
                             << "sky1"
                             << "n/a"
                             << "GIFbkSky1" << false;
        QTest::newRow("water") << "mnuWaterdrops"
                               << "water1"
                               << "n/a"
                               << "GIFbkwater1" << false;
        QTest::newRow("default black") << "mnuDefaultBlack"
                                       << ""
                                       << "clBlack"
                                       << "" << false;
    }
    void backgroundChoicesApplyAndStoreAtOnce()
    {
        QFETCH(QString, entry);
        QFETCH(QString, formbkgd);
        QFETCH(QString, formbkcolor);
        QFETCH(QString, control);
        QFETCH(bool, stretched);
        TestEnv env;
        Windows w;
        // Another picture first: the choice must take its place.
        w.options().findChild<QAction*>("mnuWaterdrops")->trigger();
        write_setting("Settings", "formbkgd", "something else");
        w.options().findChild<QAction*>(entry)->trigger();
        QCOMPARE(read_setting("Settings", "formbkgd"), formbkgd);
        QCOMPARE(read_setting("Settings", "Formbkcolor"), formbkcolor);
        const QImage shown = w.form->panel->grab().toImage();
        if (control.isEmpty()) {
            QVERIFY(w.shownPictures().isEmpty());
            QCOMPARE(shown.pixelColor(kBareSpot), QColor(Qt::black));
            return;
        }
        QCOMPARE(w.shownPictures(), QStringList{control});
        BackgroundPicture* pic = w.picture(control);
        // Every picture control covers the window less 5 px in width and height, starting at the
        // top left corner.
        QCOMPARE(pic->geometry(), QRect(0, 0, w.form->width() - 5, w.form->height() - 5));
        QCOMPARE(pic->stretch(), stretched);
        QCOMPARE(pic->tile(), !stretched);
        const QImage picture = prefs::builtinBackground(formbkgd);
        QVERIFY(!picture.isNull());
        // A tiled picture repeats from (0,0), so the panel pixel at the bare spot equals the
        // picture pixel at the spot's coordinates modulo the picture size.
        if (!stretched) // tiled from the top left corner
            QCOMPARE(shown.pixelColor(kBareSpot),
                     picture.pixelColor(kBareSpot.x() % picture.width(),
                                        kBareSpot.y() % picture.height()));
    }

    // Built-in names map to their own controls. A path to a gif, even one that does not exist,
    // uses GIFbkgd1, and only the missing file raises a message. An empty value, or "sky", which
    // is not a built-in name, shows no picture, leaving the stored clNavy, (0,0,128).
    void startUpShowsTheStoredBackground_data()
    {
        QTest::addColumn<QString>("formbkgd"); // "<gif>" and "<missing>" stand for paths
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour"); // the window colour where no picture is shown
        QTest::addColumn<bool>("reported");
        for (const auto& [name, control] : {std::pair{"globe1", "GIFbkglobe1"},
                                            {"forest1", "GIFbkforest1"},
                                            {"mahogany1", "GIFbkmahogany1"},
                                            {"sky1", "GIFbkSky1"},
                                            {"water1", "GIFbkwater1"}})
            QTest::newRow(name) << name << control << QColor() << false;
        QTest::newRow("own gif") << "<gif>"
                                 << "GIFbkgd1" << QColor() << false;
        QTest::newRow("missing gif") << "<missing>"
                                     << "GIFbkgd1" << QColor() << true;
        QTest::newRow("empty") << ""
                               << "" << QColor(0, 0, 128) << false;
        QTest::newRow("short name") << "sky"
                                    << "" << QColor(0, 0, 128) << false;
    }
    void startUpShowsTheStoredBackground()
    {
        QFETCH(QString, formbkgd);
        QFETCH(QString, control);
        QFETCH(QColor, colour);
        QFETCH(bool, reported);
        TestEnv env;
        const QString gif = env.root() + "/my background.gif";
        // The own gif has the same bytes as the built-in forest picture, in a folder whose name
        // has a space, so its rendering can be compared with builtinBackground("forest1").
        QVERIFY(QFile::copy(":/backgrounds/forest1.gif", gif));
        const QString missing = env.root() + "/gone.gif";
        // Placeholders become paths only here, because the temporary root is known only once env
        // exists.
        formbkgd.replace("<gif>", gif).replace("<missing>", missing);
        write_setting("Settings", "formbkgd", formbkgd);
        write_setting("Settings", "Formbkcolor", "clNavy");
        Windows w;
        QCOMPARE(w.rec.messages(),
                 reported ? QStringList{"Error loading background gif image at " + missing}
                          : QStringList());
        if (control.isEmpty()) {
            QVERIFY(w.shownPictures().isEmpty());
            QCOMPARE(w.windowColour(), colour);
            return;
        }
        QCOMPARE(w.shownPictures(), QStringList{control});
        BackgroundPicture* pic = w.picture(control);
        QCOMPARE(pic->geometry(), QRect(0, 0, w.form->width() - 5, w.form->height() - 5));
        // A control shown for a missing file holds no picture, and one for a readable file holds a
        // loaded one.
        QCOMPARE(pic->picture().isNull(), reported);
        if (formbkgd == gif) {
            QVERIFY(pic->tile());
            const QImage picture = prefs::builtinBackground("forest1");
            QCOMPARE(w.form->panel->grab().toImage().pixelColor(kBareSpot),
                     picture.pixelColor(kBareSpot.x() % picture.width(),
                                        kBareSpot.y() % picture.height()));
        }
    }

    // A file that is not a gif must raise the error message and leave both the stored value (sky1)
    // and the shown picture unchanged. A readable gif is stored as its full path and shown tiled
    // in GIFbkgd1.
    void ownPictureIsStoredOnlyWhenItLoads()
    {
        TestEnv env;
        const QString good = env.root() + "/good.gif";
        QVERIFY(QFile::copy(":/backgrounds/water1.gif", good));
        const QString bad = env.root() + "/bad.gif";
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html>not a picture</html>");
        f.close();

        Windows w;
        w.options().findChild<QAction*>("mnuSky")->trigger();
        chooseFile(bad);
        w.options().findChild<QAction*>("mnuPickImage")->trigger();
        QCOMPARE(w.rec.messages(), QStringList{"Error loading background gif image at " + bad});
        QCOMPARE(read_setting("Settings", "formbkgd"), QString("sky1"));
        QCOMPARE(w.shownPictures(), QStringList{"GIFbkSky1"});

        chooseFile(good);
        w.options().findChild<QAction*>("mnuPickImage")->trigger();
        QCOMPARE(read_setting("Settings", "formbkgd"), good);
        QCOMPARE(w.shownPictures(), QStringList{"GIFbkgd1"});
        QVERIFY(w.picture("GIFbkgd1")->tile());
        QVERIFY(!w.picture("GIFbkgd1")->picture().isNull());

        // Back to black: the own picture is cleared and parked out of the way.
        w.options().findChild<QAction*>("mnuDefaultBlack")->trigger();
        BackgroundPicture* own = w.picture("GIFbkgd1");
        QVERIFY(own->isHidden());
        QVERIFY(own->picture().isNull());
        QCOMPARE(own->geometry().topLeft().x(), 400);
        QCOMPARE(own->size(), QSize(1, 1));
    }

    // Transparency starts off. On stores "y" and stops the 13 labels of the transparency set from
    // filling their background. Off stores an empty value rather than a "no", and the two actions
    // stay mutually exclusive.
    void transparencyOnThenOffLeavesAnEmptyValue()
    {
        TestEnv env;
        Windows w;
        prefs::TfrmOptions& o = w.options();
        QVERIFY(o.findChild<QAction*>("mnuTransOff")->isChecked());
        o.findChild<QAction*>("mnuTransOn")->trigger();
        QCOMPARE(read_setting("Settings", "lbltrans"), QString("y"));
        QVERIFY(o.findChild<QAction*>("mnuTransOn")->isChecked() &&
                !o.findChild<QAction*>("mnuTransOff")->isChecked());
        const QList<QLabel*> set = w.form->panel->transparencySet();
        QCOMPARE(set.size(), 13);
        for (QLabel* l : set)
            QVERIFY(!l->autoFillBackground());
        o.findChild<QAction*>("mnuTransOff")->trigger();
        QCOMPARE(read_setting("Settings", "lbltrans"), QString(""));
        QVERIFY(o.findChild<QAction*>("mnuTransOff")->isChecked() &&
                !o.findChild<QAction*>("mnuTransOn")->isChecked());
        for (QLabel* l : set)
            QVERIFY(l->autoFillBackground());
    }

    // With lbltrans "y" and sky1 stored before start-up, the empty value label's centre must show
    // the tiled sky picture through it, while caption labels keep filling their background.
    void transparentLabelsShowThePictureAfterARestart()
    {
        TestEnv env;
        write_setting("Settings", "lbltrans", "y");
        write_setting("Settings", "formbkgd", "sky1");
        Windows w;
        QVERIFY(w.options().findChild<QAction*>("mnuTransOn")->isChecked());
        QLabel* value = w.form->panel->lblHumid2; // empty until a fetch: only the picture shows
        QVERIFY(!value->autoFillBackground());
        const QPoint spot = value->geometry().center();
        const QImage picture = prefs::builtinBackground("sky1");
        QCOMPARE(w.form->panel->grab().toImage().pixelColor(spot),
                 picture.pixelColor(spot.x() % picture.width(), spot.y() % picture.height()));
        // Caption labels stay opaque.
        QVERIFY(w.form->panel->lblHumidity->autoFillBackground());
    }

    // The options window opens 50 px left of the main window's right edge, titled, with a 195 x
    // 196 client area, and is not modal.
    void windowOpensBesideTheMainWindow()
    {
        TestEnv env;
        Windows w;
        w.form->move(100, 80);
        prefs::TfrmOptions& o = w.options();
        QCOMPARE(o.x(), w.form->x() + w.form->width() - 50);
        QCOMPARE(o.windowTitle(), QString("Skyglass - Options"));
        QCOMPARE(o.centralWidget()->size(), QSize(195, 196));
        QVERIFY(o.isVisible());
        QVERIFY(!o.isModal());
    }

    // "$FF" and "teal" are neither colour names nor full "$00BBGGRR" values. They must raise no
    // message and leave the labels at colours not taken from those settings: (0,128,128) for the
    // caption background and (0,255,0) for the value text.
    void unreadableStoredColoursChangeNothing()
    {
        TestEnv env;
        write_setting("Settings", "labelcolor", "$FF");
        write_setting("Settings", "statsfcolor", "teal");
        Windows w;
        QVERIFY(w.rec.log.isEmpty());
        QCOMPARE(role(w.form->panel->lblSky1, QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(role(w.form->panel->lblTemp2, QPalette::WindowText), QColor(0, 255, 0));
    }
};

// QTEST_MAIN creates a full application, which the windows, grabs and modal dialogs of these cases
// need.
QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
