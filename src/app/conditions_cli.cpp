/*
 * Runs the main window's conditions request without a window and prints what the window would have
 * shown. runConditionsCommand starts a console application, sends message-box texts to
 * KeptMessages, loads the endpoints option and proxy settings, then calls Get_the_Stats with a
 * TerminalView that records caption, display and moon key instead of drawing them. The request's
 * outcome picks the exit status. When values are printed, the session's display goes out either as
 * plain lines from conditionsLines or as one compact JSON object whose value keys come from
 * jsonKey.
 */
#include "app/conditions_cli.h"
#include "app/backing_service.h"
#include "app/terminal.h"

#include "conditions/conditions_request.h"
#include "context/app_context.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace app
{

namespace
{

// Keeps what the window would show instead of showing it.
class TerminalView : public conditions::ConditionsView
{
public:
    // Stays "Skyglass" unless the request sets a caption; it becomes the first printed line and
    // the JSON "caption".
    QString caption = QStringLiteral("Skyglass");
    QString moonKey;
    QString status;
    conditions::ConditionsDisplay display;

    void setStatus(const QString& text) override { status = text; }
    void showDisplay(const conditions::ConditionsDisplay& d) override { display = d; }
    void setTrayIcon(int) override {}
    void setTrayHint(const QString&) override {}
    void setCaption(const QString& c) override { caption = c; }
    void showMoon(const QString& key) override { moonKey = key; }
    locations::PresetMenu* presets() override { return nullptr; } // remembers nothing
};

// Message-box texts go to standard error and are kept for the JSON form.
class KeptMessages : public platform::StderrDialogs
{
public:
    QStringList messages;
    void message(const QString& text) override
    {
        // Kept before being passed on, so the JSON "messages" array lists every message in the
        // order raised, while the text still reaches standard error.
        messages << text;
        StderrDialogs::message(text);
    }
};

// "Wind Chill:" -> "wind_chill"
QString jsonKey(const char* caption)
{
    // The colon is removed before lowercasing and replacing spaces: "Heat Index:" becomes "heat
    // index", then "heat_index".
    return QString::fromLatin1(caption)
        .remove(QLatin1Char(':'))
        .toLower()
        .replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

QStringList conditionsLines(const QString& caption, const conditions::ConditionsDisplay& d,
                            const QString& moonKey)
{
    QStringList lines{caption, d.lblConditions};
    for (const conditions::ValueRow& row : conditions::kValueRows)
        lines << QString::fromLatin1(row.caption) + QLatin1Char(' ') + d.*row.value;
    lines << QStringLiteral("Moon Phase: ") + moonKey;
    return lines;
}

int runConditionsCommand(const CommandLine& cmd, int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("Skyglass");
    KeptMessages stderrDialogs;
    platform::ScopedDialogs guard(&stderrDialogs);

    BackingService service;
    // A failed endpoints option ends the command with status 1 before any request is made.
    if (!loadEndpointsOption(cmd, service)) return 1;

    context::AppContext ctx;
    net::THttpClient& client = ctx.client();
    applyProxySettings(ctx);

    TerminalView view;
    conditions::ConditionsSession session;
    conditions::RequestOutcome outcome;
    try {
        outcome = conditions::Get_the_Stats(ctx, cmd.conditionsKey, session, view);
    } catch (const net::HttpError& e) {
        printErr(errorLine(e));
        return 1;
    }
    switch (outcome) {
    // An unresolved key returns 3 with nothing printed here; a failed retrieval prints the
    // client's ReplyCode and returns 1. Every other outcome falls through to printing.
    case conditions::RequestOutcome::KeyUnresolved:
        return 3;
    case conditions::RequestOutcome::RetrievalFailed:
        printErr(QStringLiteral("Error retrieving data... (%1)").arg(client.ReplyCode));
        return 1;
    default:
        break;
    }
    if (cmd.json) {
        // The values come from session.display, not from view.display.
        QJsonObject o{{"caption", view.caption}, {"observed", session.display.lblConditions}};
        for (const conditions::ValueRow& row : conditions::kValueRows)
            o.insert(jsonKey(row.caption), session.display.*row.value);
        o.insert("moon_phase", view.moonKey);
        o.insert("messages", QJsonArray::fromStringList(stderrDialogs.messages));
        std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    } else {
        for (const QString& line : conditionsLines(view.caption, session.display, view.moonKey))
            std::printf("%s\n", line.toUtf8().constData());
    }
    // Flushed so the printed lines are written out before the exit status is returned.
    std::fflush(stdout);
    // ParseMessages still prints the values, then exits with 2; every other outcome that reaches
    // this line exits with 0.
    return outcome == conditions::RequestOutcome::ParseMessages ? 2 : 0;
}

} // namespace app
