/*
 * Checks that html::sanitize rewrites a page into a restricted form of HTML, or refuses it with an
 * error and empty html. Each slot ending in _data fills a table of rows, and the slot of the same
 * name fetches each row, sanitizes the page and checks the result. deepest() scans the written
 * page for how deeply one tag nests. QTextDocument reads the result back as plain text, so words
 * can be counted as shown rather than as written. The budget tests expect ok() to fail, the error
 * to name the reason, and nothing to be written.
 */
#include "html/safe_html.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

namespace
{

// Repeats `open` `levels` times and then appends `inner`, adding no closing tags. For example,
// nested("<div>w ", 3, "x") gives "<div>w <div>w <div>w x". Callers either append their own
// closers or leave the elements open for the parser to close.
QString nested(const QString& open, int levels, const QString& inner)
{
    return open.repeated(levels) + inner;
}

// The largest number of `tag` elements open at once in the written page.
int deepest(const QString& html, const QString& tag)
{
    // Group 1 is an optional slash and group 2 a lowercase name. Attributes, comments and
    // uppercase names are not matched, so this relies on the written page using lowercase tag
    // names.
    static const QRegularExpression tags("<(/?)([a-z0-9]+)");
    int depth = 0, most = 0;
    for (auto it = tags.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2) != tag) continue;
        // An opening tag adds one and a closing tag takes one away. For
        // "<table><table></table><table>", depth runs 1, 2, 1, 2, so the result is 2. A tag that
        // is never closed stays counted as open.
        depth += m.captured(1).isEmpty() ? 1 : -1;
        most = qMax(most, depth);
    }
    // Returns 0 when the tag does not occur at all, which the nesting test rejects with its check
    // for at least 1.
    return most;
}

} // namespace

// Private slots run as test functions. A slot named X_data supplies the rows for slot X.
class TestSafeHtml : public QObject
{
    Q_OBJECT

private slots:
    // What comes through and what does not. `kept` must appear in the written page, `gone`
    // must not; the text of the page always survives.
    void pagesAreWrittenOutAsASafeSubset_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("gone");

        // The kept list includes "<p>", so the paragraph around the removed script must survive as
        // well as the text on both sides.
        QTest::newRow("script dropped, text around it kept")
            << "<p>before<script>alert('x')</script>after</p>"
            << QStringList{"before", "after", "<p>"} << QStringList{"script", "alert"};
        // The gone checks ignore case, so "style" must vanish both as an element and as an
        // attribute name.
        QTest::newRow("styles dropped")
            << "<style>p{font-size:900px}</style><p style=\"font-size:900px\">text</p>"
            << QStringList{"<p>text</p>"} << QStringList{"style", "900px"};
        // Attributes are filtered one at a time: align stays on the paragraph while onclick is
        // removed.
        QTest::newRow("event handlers dropped")
            << "<body onload=\"x()\"><p onclick=\"y()\" align=\"center\">text</p>"
            << QStringList{"<p align=\"center\">text</p>"}
            << QStringList{"onload", "onclick", "x()"};
        // The second link disguises its scheme with a leading space, mixed case and a character
        // reference. Both anchors must keep their text but lose the href entirely.
        QTest::newRow("javascript link dropped, its text kept")
            << "<a href=\"javascript:alert(1)\">go</a> <a href=\" JaVa&#9;Script:alert(2)\">too</a>"
            << QStringList{"<a>go</a>", "<a>too</a>"} << QStringList{"javascript", "alert"};
        // The gone list is empty, so this row only checks that each href and name comes out
        // verbatim, including the still-escaped &amp; in the query.
        QTest::newRow("web, mail and relative links kept")
            << "<a href=\"http://a.example/x?y=1&amp;z=2\">w</a><a "
               "href=\"https://b.example/\">s</a>"
               "<a href=\"mailto:fire@c.example\">m</a><a href=\"AB.html#top\">r</a><a "
               "name=\"top\">t</a>"
            << QStringList{"href=\"http://a.example/x?y=1&amp;z=2\"", "href=\"https://b.example/\"",
                           "href=\"mailto:fire@c.example\"", "href=\"AB.html#top\"", "name=\"top\""}
            << QStringList{};
        // The anchors stay as bare <a> with their text. No file: or data: value may remain
        // anywhere, including the img sources.
        QTest::newRow("other schemes dropped")
            << "<a href=\"file:///etc/passwd\">f</a><a href=\"data:text/html,x\">d</a><img "
               "src=\"data:image/gif;base64,R0\">"
               "<img src=\"file:///x.gif\">"
            << QStringList{"<a>f</a>", "<a>d</a>"} << QStringList{"file:", "data:", "passwd"};
        // Only the text lying directly in the form survives. The content of option, textarea,
        // button, iframe and object goes with those elements.
        QTest::newRow("forms, frames and objects dropped")
            << "<form action=\"/x\"><input name=\"q\" "
               "value=\"secret\"><select><option>opt</option></select>"
               "<textarea>area</textarea><button>press</button>kept</form>"
               "<iframe src=\"http://x/\">frame</iframe><object data=\"x.swf\">obj</object><embed "
               "src=\"y\">"
            << QStringList{"kept"} << QStringList{"input",  "secret", "opt",    "area", "press",
                                                  "iframe", "frame",  "object", "obj",  "embed"};
        // A form placed between table rows disappears without being replaced by a div. The row
        // gains the tbody wrapper that HTML table parsing inserts.
        QTest::newRow("only rows and cells between a table's rows")
            << "<table><form action=\"/x\"><tr><td>cell</td></tr></form></table>"
            << QStringList{"<table><tbody><tr><td>cell</td></tr></tbody></table>"}
            << QStringList{"div", "form"};
        // SVG and MathML content is removed with all its text, including the text element inside
        // the svg.
        QTest::newRow("markup of other kinds dropped")
            << "<svg><script>x</script><text>drawn</text></svg><math><mi>m</mi></math>plain"
            << QStringList{"plain"} << QStringList{"svg", "drawn", "math", "script"};
        // Escaped markup stays escaped in the output. The expected form keeps &lt; and &amp; as
        // references but writes &quot; as a literal quote.
        QTest::newRow("text stays text")
            << "<p>1 &lt; 2 &amp;&amp; &lt;script&gt; &quot;q&quot;</p>"
            << QStringList{"1 &lt; 2 &amp;&amp; &lt;script&gt; \"q\""} << QStringList{"<script"};
        // The uppercase IMG SRC is expected back in lowercase, and the table gains a tbody.
        QTest::newRow("headings, lists, tables, pictures kept")
            << "<h1>Title</h1><ul><li>one</li></ul><ol start=\"3\"><li>two</li></ol>"
               "<table border=\"1\" cellpadding=\"3\"><tr><th>h</th><td "
               "align=\"right\">7</td></tr></table>"
               "<IMG SRC=\"y.gif\" alt=\"flag\">"
            << QStringList{"<h1>Title</h1>", "<ul><li>one</li></ul>", "<ol start=\"3\">",
                           "<table border=\"1\" cellpadding=\"3\"><tbody><tr><th>h</th><td "
                           "align=\"right\">7</td>",
                           "<img src=\"y.gif\" alt=\"flag\">"}
            << QStringList{};
        // The country window turns "<img src" into "<REM" before the page gets here: the
        // result is no picture at all, and the text after it stays.
        QTest::newRow("switched-off pictures stay off")
            << "<p><REM=\"a.gif\"> after <REM=\"b.gif\" width=\"5\"></p>" << QStringList{"after"}
            << QStringList{"img", "a.gif", "b.gif", "rem"};
        // Thousands of them, as a long country page has, still parse in linear time.
        QTest::newRow("switched-off pictures in every paragraph")
            << QString("<REM=\"flag.gif\"><p>word</p>\n").repeated(20000)
            << QStringList{"<p>word</p>"} << QStringList{"rem", "flag.gif"};
        // A custom element and a namespaced name are unwrapped: their tags disappear but
        // everything inside them stays.
        QTest::newRow("elements HTML does not know: their content kept")
            << "<my-widget><p>inside</p></my-widget><x:y>also</x:y>"
            << QStringList{"<p>inside</p>", "also"} << QStringList{"widget", "x:y"};
        // Oversized numbers are clamped: table width 999999999 becomes 4000, colspan 100000
        // becomes 50 and img width 99999 becomes 2000. The negative rowspan and the non-numeric
        // height are dropped. The font element loses all three of its attributes.
        QTest::newRow("sizes and spans bounded")
            << "<table width=\"999999999\"><tr><td colspan=\"100000\" "
               "rowspan=\"-4\">c</td></tr></table>"
               "<img src=\"p.gif\" width=\"99999\" height=\"x\"><font size=\"99\" face=\"Evil\" "
               "color=\"red;x\">f</font>"
            << QStringList{"<table width=\"4000\">", "<td colspan=\"50\">",
                           "<img src=\"p.gif\" width=\"2000\">", "<font>f</font>"}
            << QStringList{"99", "Evil", "face", "height"};
        // A hex colour stays on the body. The text attribute is dropped because its value is not a
        // plain colour.
        QTest::newRow("page colours kept, plain values only")
            << "<body bgcolor=\"#FFFFFF\" text=\"url(x)\"><p>p</p></body>"
            << QStringList{"<body bgcolor=\"#FFFFFF\">"} << QStringList{"url"};
    }
    void pagesAreWrittenOutAsASafeSubset()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        const html::SafeHtml safe = html::sanitize(page);
        // Every row here must sanitize successfully; on failure the error text is printed.
        QVERIFY2(safe.ok(), qPrintable(safe.error));
        for (const QString& k : kept)
            QVERIFY2(safe.html.contains(k), qPrintable(k + " missing from " + safe.html));
        // The case-insensitive search lets "rem" catch "REM" and "<script" catch any spelling of
        // the tag.
        for (const QString& g : gone)
            QVERIFY2(!safe.html.contains(g, Qt::CaseInsensitive),
                     qPrintable(g + " left in " + safe.html));
    }

    // Deep nesting is flattened, never dropped: every word of the page is still there.
    void deepNestingIsCappedAndItsTextKept_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("most");
        // Each level opens three elements, one of them a table, so the "table" column counts table
        // nesting only.
        const QString cell = "<table><tr><td>";
        // Each closing group is 18 characters long, so end.left(300 * 18) closes exactly 300
        // levels.
        const QString end = QString("</td></tr></table>").repeated(3000);
        // Three thousand nested tables must come out no more than 3 tables deep.
        QTest::newRow("3000 tables") << nested(cell + "word ", 3000, "last" + end) << "table" << 3;
        QTest::newRow("300 tables")
            << nested(cell + "word ", 300, "last" + end.left(300 * 18)) << "table" << 3;
        // These rows append no closing tags, so the sanitizer must close them itself. The expected
        // caps are 32 for div and span and 16 for ul.
        QTest::newRow("divisions") << nested("<div>word ", 5000, "last") << "div" << 32;
        QTest::newRow("lists") << nested("<ul><li>word ", 2000, "last") << "ul" << 16;
        QTest::newRow("inline") << nested("<span>word ", 2000, "last") << "span" << 32;
    }
    void deepNestingIsCappedAndItsTextKept()
    {
        QFETCH(QString, page);
        QFETCH(QString, tag);
        QFETCH(int, most);
        const html::SafeHtml safe = html::sanitize(page);
        QVERIFY2(safe.ok(), qPrintable(safe.error));
        // The cap must hold, yet at least one element of the tag must remain, so the structure is
        // flattened rather than removed.
        QVERIFY(deepest(safe.html, tag) <= most);
        QVERIFY(deepest(safe.html, tag) >= 1);
        // Reading the output through QTextDocument counts words as rendered, not words that might
        // hide inside tags or attributes.
        QTextDocument doc;
        doc.setHtml(safe.html);
        const QString text = doc.toPlainText();
        // An equal count means no word was lost or duplicated while the nesting was flattened.
        QCOMPARE(text.count("word"), page.count("word"));
        QVERIFY(text.contains("last"));
    }

    // A table whose layout would cost too much is written as lines of text instead.
    void costlyTablesAreFlattened()
    {
        const QString rows = QString("<tr><td>a</td><td>b</td></tr>").repeated(5000);
        const html::SafeHtml big = html::sanitize("<table>" + rows + "</table>");
        QVERIFY(big.ok());
        QVERIFY(!big.html.contains("<table"));
        // The whole output is searched for the letter "a". The count is 5000 only if the flattened
        // form adds no markup that contains that letter.
        QCOMPARE(big.html.count("a"), 5000); // every cell's text, on lines of its own
        // Each row is 29 characters, so rows.size() / 50 is 2900 characters, exactly 100 rows,
        // which must stay a table.
        const html::SafeHtml small =
            html::sanitize("<table>" + rows.left(rows.size() / 50) + "</table>");
        QVERIFY(small.html.contains("<table"));
        // Tables each cheap enough, but too many for one page: the first ones stay tables.
        const QString table =
            "<table>" + QString("<tr><td>a</td><td>b</td></tr>").repeated(1666) + "</table>";
        // Ten tables of 1666 rows each. The expected output keeps the first ones as tables but not
        // all ten.
        const html::SafeHtml many = html::sanitize(table.repeated(10));
        QVERIFY(many.html.startsWith("<html><body><table>"));
        QVERIFY(many.html.count("<table") < 10);
        QTextDocument doc;
        doc.setHtml(many.html);
        // Every one of the 16660 "a" cells is still present in the rendered text, whether it came
        // from a kept table or a flattened one.
        QCOMPARE(doc.toPlainText().count("a"), 16660);
    }

    // Pages the parser cannot take within its budget, or too long to start, are refused with
    // a reason; nothing is half shown.
    void pagesBeyondTheBudgetAreRefused_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("error");
        // Three thousand b elements are left open, each with a distinct id, and are followed by
        // 3000 paragraphs. The distinct ids stop HTML's limit on identical formatting elements
        // from trimming the list, so every new block would reopen all of them.
        QString formatting = "<p>";
        for (int i = 0; i < 3000; ++i)
            formatting += QString("<b id=%1>").arg(i);
        formatting += "</p>" + QString("<p>x</p>").repeated(3000);
        QTest::newRow("formatting reopened for every block") << formatting << "too complex";
        // Forty thousand open divs followed by 40000 </li> end tags that match nothing, each of
        // which would search the deep stack of open elements.
        QTest::newRow("deep stack searched by every end tag")
            << QString("<div>").repeated(40000) + QString("</li>").repeated(40000) << "too complex";
        // There are 600 * 1024 copies of an 8-character string, 4915200 characters in all, and the
        // page must be refused as too large.
        QTest::newRow("too long") << QString("<p>x</p>").repeated(600 * 1024) << "too large";
    }
    void pagesBeyondTheBudgetAreRefused()
    {
        QFETCH(QString, page);
        QFETCH(QString, error);
        const html::SafeHtml safe = html::sanitize(page);
        QVERIFY(!safe.ok());
        QVERIFY2(safe.error.contains(error), qPrintable(safe.error));
        // A refused page writes nothing at all, not even a partial result.
        QVERIFY(safe.html.isEmpty());
    }
};

QTEST_MAIN(TestSafeHtml)
#include "test_safe_html.moc"
