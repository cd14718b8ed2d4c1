// User web cams: the dialog's refusals, slots and deletion, and showing a cam through do_image.

#include "app/main_menus.h"
#include "imagery/add_user_cam_dialog.h"
#include "imagery/catalogue.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "imagery/user_cams.h"
#include "imagery_fixture.h"
#include "settings/settings_store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace imagery;
using settings::read_setting;
using settings::write_setting;

namespace
{
// The refusal shown when all five slots are full. The embedded "\n\r" is part of the expected
// text, so any comparison against the dialog's log must match it byte for byte.
const QString kOnlyFive =
    "Sorry, only five user Cams are allowed.  Please select one of your existing \n\rcams to "
    "delete and press the Delete button.";
// The confirmation shown after an address is stored, both when it fills a free slot and when it
// replaces a deleted cam.
const QString kAdded = "You may now select your web cam from the Images->Web Cams menu listing.";

// Reads the five user cam settings in slot order, so index 0 is slot 1. Slots that were never
// written read back as "n/a", which lets a test compare the whole list at once.
QStringList camSlots()
{
    QStringList out;
    for (int i = 1; i <= 5; ++i)
        out << read_setting("Settings", userCamSetting(i));
    return out;
}
} // namespace

class TestUserCams : public QObject
{
    Q_OBJECT

    // The menus as built, so the dialog's changes to the cam entries can be read back.
    struct Menus {
        // Building the catalogue menus and then the bar creates actions such as "mnuUserCam2" in
        // ctx.menus(). Tests that check menu entries construct this before the dialog, so the
        // dialog's updates have an action to land on.
        QMenuBar bar;
        explicit Menus(context::AppContext& ctx)
        {
            addCatalogueMenus(ctx.menus());
            app::buildMenuBar(&bar, ctx);
        }
    };

private slots:
    // Each row gives an address and the exact log the dialog produces. The 11-character address is
    // refused with a message only, while 556 accepts one of 12 characters. The other two rows beep
    // first, and the last row shows that a type merely present in the address is not enough.
    void addressRefusals_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("11 characters")
            << "http://a.gi" << QStringList{"message: Sorry, invalid web cam URL found."};
        QTest::newRow("no picture type")
            << "http://example.com/cam.png"
            << QStringList{
                   "beep",
                   "message: Sorry, invalid URL for a web cam image. It must end with .gif, .bmp, "
                   ".jpeg or .jpg"};
        QTest::newRow("type only at the start")
            << ".jpghttp://example.com/"
            << QStringList{"beep", "message: Sorry, invalid URL for a web cam "
                                   "image. It must end with .gif, .bmp, .jpeg or .jpg"};
    }
    // A refusal keeps the dialog open for a correction and writes no slot, so all five slots stay
    // "n/a".
    void addressRefusals()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, log);
        ImageryFixture f;
        TDlgAddUserCam dlg(f.ctx);
        dlg.showDialog();
        dlg.findChild<QLineEdit*>("txtCamURL")->setText(address);
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(f.dialogs.log, log);
        QVERIFY(dlg.isVisible()); // stays open for a correction
        QCOMPARE(camSlots(), QStringList(5, "n/a"));
    }

    // Slot 2 holds an empty string, and the dialog treats it as free: the new address goes there,
    // ahead of the unset slots 4 and 5. The matching menu entry takes the address as its text and
    // becomes visible.
    void acceptedAddressesTakeTheFirstFreeSlot()
    {
        ImageryFixture f;
        Menus menus(f.ctx);
        write_setting("Settings", "usercam1", "http://one.example/a.jpg");
        write_setting("Settings", "usercam2", ""); // deleted earlier
        write_setting("Settings", "usercam3", "http://three.example/c.gif");
        TDlgAddUserCam dlg(f.ctx);
        dlg.showDialog();
        QCOMPARE(dlg.height(), 196);
        QCOMPARE(dlg.findChild<QLineEdit*>("txtCamURL")->text(), QString("http://"));
        dlg.findChild<QLineEdit*>("txtCamURL")->setText("http://a.gif"); // exactly 12 characters
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(f.dialogs.messages(), QStringList{kAdded});
        QVERIFY(!dlg.isVisible());
        QCOMPARE(camSlots(), QStringList({"http://one.example/a.jpg", "http://a.gif",
                                          "http://three.example/c.gif", "n/a", "n/a"}));
        QAction* entry = f.ctx.menus().action("mnuUserCam2");
        QCOMPARE(entry->text(), QString("http://a.gif"));
        QVERIFY(entry->isVisible());
        // An extension followed by a query is accepted too.
        dlg.showDialog();
        dlg.findChild<QLineEdit*>("txtCamURL")->setText("http://cam.example/snap.jpg?t=123");
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(read_setting("Settings", "usercam4"),
                 QString("http://cam.example/snap.jpg?t=123"));
    }

    // With every slot full, OK refuses and switches the dialog to delete mode. OK is hidden, the
    // combo and Delete button appear, and the height grows from 196 to 260. The combo lists the
    // five addresses in slot order, and the typed address survives the switch.
    void fullListDeletesTheChosenCam()
    {
        ImageryFixture f;
        Menus menus(f.ctx);
        for (int i = 1; i <= 5; ++i)
            write_setting("Settings", userCamSetting(i),
                          QStringLiteral("http://cam%1.example/view.jpg").arg(i));
        TDlgAddUserCam dlg(f.ctx);
        dlg.showDialog();
        dlg.findChild<QLineEdit*>("txtCamURL")->setText("http://new.example/cam.gif");
        dlg.findChild<QPushButton*>("OKBtn")->click();
        QCOMPARE(f.dialogs.log, QStringList({"beep", "message: " + kOnlyFive}));
        QVERIFY(dlg.findChild<QPushButton*>("OKBtn")->isHidden());
        QVERIFY(!dlg.findChild<QComboBox*>("cboUserCams")->isHidden());
        QVERIFY(!dlg.findChild<QPushButton*>("btnDeleteUserCam")->isHidden());
        QCOMPARE(dlg.height(), 260);
        QCOMPARE(dlg.findChild<QComboBox*>("cboUserCams")->count(), 5);
        QCOMPARE(dlg.findChild<QComboBox*>("cboUserCams")->itemText(2),
                 QString("http://cam3.example/view.jpg"));
        QCOMPARE(dlg.findChild<QLineEdit*>("txtCamURL")->text(),
                 QString("http://new.example/cam.gif"));

        // Delete without a choice: nothing is freed and the refusal comes again.
        f.dialogs.log.clear();
        // With no cam chosen in the combo, Delete gives the same refusal. No slot reads "n/a" or
        // "" afterwards, so nothing was emptied.
        dlg.findChild<QPushButton*>("btnDeleteUserCam")->click();
        QCOMPARE(f.dialogs.log, QStringList({"beep", "message: " + kOnlyFive}));
        QCOMPARE(camSlots().count("n/a") + camSlots().count(""), 0);

        // The address spoilt after the refusal: nothing is deleted for it.
        f.dialogs.log.clear();
        // The address loses its extension before Delete is pressed. The dialog checks the address
        // before touching any slot, so usercam3 keeps its old value and the dialog stays in delete
        // mode.
        dlg.findChild<QLineEdit*>("txtCamURL")->setText("http://new.example/cam");
        dlg.findChild<QComboBox*>("cboUserCams")->setCurrentIndex(2);
        dlg.findChild<QPushButton*>("btnDeleteUserCam")->click();
        QCOMPARE(f.dialogs.messages(),
                 QStringList{"Sorry, invalid URL for a web cam image. It must end with "
                             ".gif, .bmp, .jpeg or .jpg"});
        QCOMPARE(read_setting("Settings", "usercam3"), QString("http://cam3.example/view.jpg"));
        QVERIFY(!dlg.findChild<QPushButton*>("btnDeleteUserCam")->isHidden());

        f.dialogs.log.clear();
        // A valid address with combo index 2 replaces slot 3 in place rather than taking some
        // other slot, and menu entry 3 follows it.
        dlg.findChild<QLineEdit*>("txtCamURL")->setText("http://new.example/cam.gif");
        dlg.findChild<QComboBox*>("cboUserCams")->setCurrentIndex(2);
        dlg.findChild<QPushButton*>("btnDeleteUserCam")->click();
        QCOMPARE(f.dialogs.messages(), QStringList{kAdded});
        QCOMPARE(read_setting("Settings", "usercam3"), QString("http://new.example/cam.gif"));
        QCOMPARE(f.ctx.menus().action("mnuUserCam3")->text(),
                 QString("http://new.example/cam.gif"));
        QVERIFY(f.ctx.menus().action("mnuUserCam3")->isVisible());
        // The next showing starts afresh.
        dlg.showDialog();
        QCOMPARE(dlg.height(), 196);
        QVERIFY(!dlg.findChild<QPushButton*>("OKBtn")->isHidden());
        QVERIFY(dlg.findChild<QComboBox*>("cboUserCams")->isHidden());
    }

    // The local name is "usercam." plus the type in capitals. A query after the extension does not
    // matter, and an address naming both .jpg and .gif comes out as GIF. An unrecognised type
    // gives an empty name.
    void localNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("local");
        QTest::newRow("jpg with a query") << "http://x.example/snap.jpg?size=2"
                                          << "usercam.JPG";
        QTest::newRow("gif and jpg") << "http://x.example/a.jpg/b.gif"
                                     << "usercam.GIF";
        QTest::newRow("jpeg") << "http://x.example/cam.jpeg"
                              << "usercam.JPEG";
        QTest::newRow("bmp") << "http://x.example/cam.BMP"
                             << "usercam.BMP";
        QTest::newRow("none") << "http://x.example/cam.png"
                              << "";
    }
    void localNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, local);
        QCOMPARE(userCamLocalFile(address), local);
    }

    // The loopback server answers both cam addresses. Entry 1 opens the image window titled with
    // its address, sets image_file from the JPEG type and shows the still-image widget. Entry 2
    // switches image_file to the GIF name and shows the GIF widget.
    void camEntryShowsThroughDoImage()
    {
        ImageryFixture f;
        f.server.on("/snap.jpg?t=1",
                    LoopbackHttpServer::Reply::ok(padded(testJpeg(), 900), true, "image/jpeg"));
        f.server.on("/a.jpg/b.gif",
                    LoopbackHttpServer::Reply::ok(padded(testGif(), 900), true, "image/gif"));
        write_setting("Settings", "usercam1", f.server.url("/snap.jpg?t=1"));
        write_setting("Settings", "usercam2", f.server.url("/a.jpg/b.gif"));
        mnuUserCamClick(f.ctx, 1);
        TfrmImage& w = imageWindow(f.ctx);
        QVERIFY(w.isVisible());
        QCOMPARE(w.title(), "Skyglass - Web Cam -" + f.server.url("/snap.jpg?t=1"));
        QCOMPARE(f.ctx.state.image_file, QString("usercam.JPG"));
        QVERIFY(!w.Image1->isHidden());
        mnuUserCamClick(f.ctx, 2);
        QCOMPARE(f.ctx.state.image_file, QString("usercam.GIF"));
        QVERIFY(!w.GIFImage1->isHidden());
    }

    // An unset slot gives the invalid INI message. A slot whose address has no known type beeps
    // and gives the file-type error. Neither case sends any request to the server.
    void badSlotValues()
    {
        ImageryFixture f;
        mnuUserCamClick(f.ctx, 4); // absent: "n/a"
        write_setting("Settings", "usercam5", "http://example.com/cam.png");
        mnuUserCamClick(f.ctx, 5);
        QCOMPARE(f.dialogs.log,
                 QStringList({"message: Sorry, invalid INI value found.", "beep",
                              "message: Error - invalid file type in UserCam logic."}));
        QVERIFY(f.server.requests().isEmpty());
    }
};

QTEST_MAIN(TestUserCams)
#include "test_user_cams.moc"
