// The preset list over the real settings store: adding, the 20-slot limit, clearing,
// removal and sorting, the menu kept in step, and the start-up choices.

#include "catalogue_fixture.h"

#include "locations/presets.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QtTest>

using namespace locations;
using platform::RecordingDialogs;
using platform::ScopedDialogs;

namespace
{

// The Get Stats menu's twenty entries, as the main window would show them.
struct MenuEntries : PresetMenu {
    // There is one caption per preset slot, and a hidden slot's caption is cleared.
    QStringList caption = QStringList(kPresetSlots, QString());
    QList<bool> visible = QList<bool>(kPresetSlots, false);
    // The repaint count lets the tests check that each operation redraws the menu once.
    int repaints = 0;

    void setEntry(int slot, const QString& text) override
    {
        caption[slot] = text;
        visible[slot] = true;
    }
    void hideEntry(int slot) override
    {
        caption[slot].clear();
        visible[slot] = false;
    }
    void repaint() override { ++repaints; }

    // Returns the visible captions in slot order, skipping hidden slots, so a gap does not show up
    // as an empty entry.
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < kPresetSlots; ++i)
            if (visible[i]) out << caption[i];
        return out;
    }
};

// Writes the keys to loc0, loc1 and so on in order, leaving any higher slots as they are.
void store(const QStringList& keys)
{
    for (int i = 0; i < keys.size(); ++i)
        settings::write_setting("Locations", QStringLiteral("loc%1").arg(i), keys[i]);
}

// Reads one slot beyond the limit, so that a write to loc20 would be seen. Trailing absent slots
// are trimmed, but an absent slot in the middle stays in the list as kAbsent.
QStringList stored()
{
    QStringList out;
    for (int i = 0; i <= kPresetSlots; ++i)
        out << settings::read_setting("Locations", QStringLiteral("loc%1").arg(i));
    while (!out.isEmpty() && out.last() == settings::kAbsent)
        out.removeLast();
    return out;
}

// Builds the state a US fetch leaves behind, where only the city and region are set.
context::SharedState usFetch(const QString& city, const QString& region)
{
    context::SharedState s;
    s.loc_city = city;
    s.loc_region = region;
    return s;
}

// The numbers are padded to two digits (City00 to City19), so sorted order matches slot order.
QStringList twenty()
{
    QStringList keys;
    for (int i = 0; i < kPresetSlots; ++i)
        keys << QStringLiteral("City%1, MA").arg(i, 2, 10, QLatin1Char('0'));
    return keys;
}

} // namespace

class TestPresets : public QObject
{
    Q_OBJECT
private slots:
    // Filling the menu from an empty store shows nothing. The first added preset goes into slot 0,
    // causes one repaint, shows one confirmation message, and also sets title_key to the new key.
    void emptyStoreThenFirstFetchFillsSlotZero()
    {
        TestEnv env;
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        QCOMPARE(menu.shown(), QStringList());

        context::SharedState s = usFetch("Boston", "MA");
        addPreset(s, menu);
        QCOMPARE(stored(), QStringList({"Boston, MA"}));
        QCOMPARE(menu.shown(), QStringList({"Boston, MA"}));
        QVERIFY(menu.visible[0]);
        QCOMPARE(menu.repaints, 1);
        QCOMPARE(s.title_key, QString("Boston, MA"));
        QCOMPARE(rec.log,
                 QStringList({"message: Location added to Get_Stats presets: Boston, MA"}));
    }

    // Each row gives the fetch state and the key it should produce. The key's form depends on the
    // state: a ZIP query, a region key ending in " (O)", or a US city and region. addPreset may
    // also rewrite loc_region, so the region after the call is checked as well.
    void keysOfEachForm_data()
    {
        QTest::addColumn<QString>("query_code");
        QTest::addColumn<QString>("loc_city");
        QTest::addColumn<QString>("loc_region");
        QTest::addColumn<QString>("page_place");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("regionAfter");
        QTest::newRow("US city") << ""
                                 << "New_York"
                                 << "NY"
                                 << "New York, New York"
                                 << "New_York, NY"
                                 << "NY";
        // Outside the US, loc_city holds a station number, so the key is built from the page place
        // with " (O)" appended.
        QTest::newRow("outside the US") << ""
                                        << "83780"
                                        << "Brazil (O)"
                                        << "Sao Paulo, Brazil"
                                        << "Sao Paulo, Brazil (O)"
                                        << "Brazil (O)";
        // A ZIP key combines the query code with the city and state code taken from the page
        // title. The region is replaced with that code.
        QTest::newRow("ZIP") << "02134"
                             << ""
                             << "Boston, MA"
                             << "Boston,Massachusetts"
                             << "02134 - Boston, MA"
                             << "MA";
        // When the title's state is unknown, the code is empty. This leaves a trailing ", " in the
        // key and clears the region.
        QTest::newRow("ZIP, unknown state") << "99999"
                                            << ""
                                            << ""
                                            << "Nowhere,Atlantis"
                                            << "99999 - Nowhere, "
                                            << "";
        QTest::newRow("( first is a US region") << ""
                                                << "Odd"
                                                << "(MA"
                                                << "x"
                                                << "Odd, (MA"
                                                << "(MA";
    }

    void keysOfEachForm()
    {
        QFETCH(QString, query_code);
        QFETCH(QString, loc_city);
        QFETCH(QString, loc_region);
        QFETCH(QString, page_place);
        QFETCH(QString, key);
        QFETCH(QString, regionAfter);
        TestEnv env;
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        context::SharedState s;
        s.query_code = query_code;
        s.loc_city = loc_city;
        s.loc_region = loc_region;
        s.page_place = page_place;
        addPreset(s, menu);
        QCOMPARE(stored(), QStringList({key}));
        QCOMPARE(s.loc_region, regionAfter);
        QCOMPARE(s.title_key, key);
    }

    // A key that is already stored is not added again and shows no message, but it still sets
    // title_key. A timed fetch (auto_fetch) does nothing, not even change title_key.
    void duplicatesAndTimedFetchesAddNothing()
    {
        TestEnv env;
        store({"Boston, MA", "Paris, France (O)"});
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;

        context::SharedState dup = usFetch("Boston", "MA");
        addPreset(dup, menu);
        QCOMPARE(dup.title_key, QString("Boston, MA"));

        context::SharedState timed = usFetch("Denver", "CO");
        timed.auto_fetch = true;
        timed.title_key = "before";
        addPreset(timed, menu);
        QCOMPARE(timed.title_key, QString("before"));

        context::SharedState otherCase = usFetch("boston", "MA"); // keys compare exactly
        otherCase.auto_fetch = false;
        addPreset(otherCase, menu);

        // Keys are compared exactly, so "boston, MA" counts as new and takes slot 2.
        QCOMPARE(stored(), QStringList({"Boston, MA", "Paris, France (O)", "boston, MA"}));
        QCOMPARE(rec.log,
                 QStringList({"message: Location added to Get_Stats presets: boston, MA"}));
        // The menu was never filled in this test. addPreset sets only the new slot's entry, so
        // only that caption is visible.
        QCOMPARE(menu.shown(), QStringList({"boston, MA"}));
    }

    // The limit check comes before the duplicate check. Even a key already in the list gets the
    // limit message and leaves title_key untouched. Nothing is written, and the pre-existing loc20
    // value is left alone.
    void fullListShowsTheLimitEvenForAKnownPlace()
    {
        TestEnv env;
        store(twenty());
        settings::write_setting("Locations", "loc20", "Beyond, TX");
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        QCOMPARE(menu.shown(), twenty()); // slot 20 is never read
        QCOMPARE(presetKeys(), twenty());

        const QString limit = "message: Sorry, you can only have up to 20 preset locations. "
                              "Please use the Clear option under Get_Stats to clear the "
                              "locations and start over.";
        context::SharedState known = usFetch("City07", "MA");
        known.title_key = "before";
        addPreset(known, menu);
        context::SharedState fresh = usFetch("Beyond", "TX");
        addPreset(fresh, menu);
        QCOMPARE(rec.log, QStringList({limit, limit}));
        QCOMPARE(known.title_key, QString("before"));
        QCOMPARE(stored(), twenty() << "Beyond, TX");
    }

    // The first empty slot ends the menu's list, but a key stored behind the gap is still a
    // known key: it is not added a second time; a new key takes the first empty slot.
    void theFirstEmptySlotEndsTheList()
    {
        TestEnv env;
        store({"A, MA"});
        settings::write_setting("Locations", "loc2", "Stale, MA");
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        QCOMPARE(menu.shown(), QStringList({"A, MA"}));
        context::SharedState s = usFetch("Stale", "MA");
        addPreset(s, menu);
        QCOMPARE(s.title_key, QString("Stale, MA"));
        QCOMPARE(settings::read_setting("Locations", "loc1"), settings::kAbsent);
        QVERIFY(rec.log.isEmpty());
        context::SharedState fresh = usFetch("New", "MA");
        addPreset(fresh, menu);
        QCOMPARE(stored(), QStringList({"A, MA", "New, MA", "Stale, MA"}));
        QCOMPARE(rec.messages().size(), 1);
    }

    // Clearing empties every slot and every caption with one beep and one repaint. It leaves the
    // startup choice untouched, even though that choice now names a removed key.
    void clearAllLocations()
    {
        TestEnv env;
        store({"A, MA", "B, MA"});
        settings::write_setting("Settings", "StartupLoc", "A, MA");
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        locations::clearAllLocations(menu);
        QCOMPARE(stored(), QStringList());
        QCOMPARE(menu.shown(), QStringList());
        QCOMPARE(menu.caption, QStringList(kPresetSlots, QString()));
        QCOMPARE(menu.repaints, 1);
        QCOMPARE(rec.log, QStringList({"beep"}));
        QCOMPARE(settings::read_setting("Settings", "StartupLoc"), QString("A, MA"));
    }

    void removalAsksThenRemovesTheNextClickedEntry()
    {
        TestEnv env;
        store({"Paris, France (O)", "boston, MA", "Zurich, Switzerland (O)", "Austin, TX"});
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        context::SharedState s;

        // answers feeds the replies to the next confirmation questions. A "no" leaves remove mode
        // off, so handleRemoveMode returns false and the click goes on to fetch as usual.
        rec.answers = {false};
        removeSpecificLocation(s);
        QVERIFY(!s.remove_mode);
        QVERIFY(!handleRemoveMode(s, "Austin, TX", menu)); // not in remove mode: the click fetches

        rec.log.clear();
        rec.answers = {true};
        removeSpecificLocation(s);
        QVERIFY(s.remove_mode);
        QCOMPARE(rec.log,
                 QStringList({"ask: Are you sure you want to select and delete a location from "
                              "the GetStats menu?",
                              "message: Please select (click) the location you would like to "
                              "remove (from the GetStats menu)."}));

        rec.log.clear();
        // In remove mode, the next click removes that entry and ends remove mode. The remaining
        // keys are rewritten sorted from slot 0, the old last slot is hidden, two beeps are
        // logged, and the startup choices follow the new list.
        QVERIFY(handleRemoveMode(s, "Zurich, Switzerland (O)", menu));
        QVERIFY(!s.remove_mode);
        const QStringList rest = {"Austin, TX", "boston, MA", "Paris, France (O)"};
        QCOMPARE(stored(), rest); // sorted, from slot 0, no gap
        QCOMPARE(menu.shown(), rest);
        QVERIFY(!menu.visible[3]);
        QCOMPARE(rec.log, QStringList({"beep", "beep"}));
        QCOMPARE(locations::startupChoices().items, rest + QStringList{"None"});
    }

    // Sorting ignores letter case and puts a leading digit first. It returns the new order, writes
    // it back to the slots, refills the menu with one repaint, and beeps twice.
    void sortIgnoresLetterCase()
    {
        TestEnv env;
        const QStringList keys = {"paris, France (O)", "Boston, MA", "austin, TX",
                                  "12345 - Zion, IL", "Bangor, ME"};
        store(keys);
        RecordingDialogs rec;
        ScopedDialogs guard(&rec);
        MenuEntries menu;
        fillPresetMenu(menu);
        const QStringList sorted = {"12345 - Zion, IL", "austin, TX", "Bangor, ME", "Boston, MA",
                                    "paris, France (O)"};
        QCOMPARE(sortLocations(menu), sorted);
        QCOMPARE(stored(), sorted);
        QCOMPARE(menu.shown(), sorted);
        QCOMPARE(rec.beeps(), 2);
        QCOMPARE(menu.repaints, 1);
    }

    // "None" always comes last. hasText is set only when a startup location is stored, and then
    // text holds that key.
    void startupChoices()
    {
        TestEnv env;
        locations::StartupChoices none = locations::startupChoices();
        QCOMPARE(none.items, QStringList({"None"}));
        QVERIFY(!none.hasText);

        store({"A, MA", "B, MA"});
        settings::write_setting("Settings", "StartupLoc", "B, MA");
        const locations::StartupChoices c = locations::startupChoices();
        QCOMPARE(c.items, QStringList({"A, MA", "B, MA", "None"}));
        QVERIFY(c.hasText);
        QCOMPARE(c.text, QString("B, MA"));
    }
};

QTEST_MAIN(TestPresets)

#include "test_presets.moc"
