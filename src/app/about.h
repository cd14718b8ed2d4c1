#pragma once
// The about box: version, the machine's memory and its free share, the maker's site and mail.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPlainTextEdit;

namespace app
{

// Total and available memory in bytes, as the kernel reports them.
struct MemoryStatus {
    qint64 total = 0;
    qint64 available = 0;
    int freePercent() const { return total > 0 ? static_cast<int>(available * 100 / total) : 0; }
};
MemoryStatus readMemoryStatus(const QString& meminfoPath = QStringLiteral("/proc/meminfo"));

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // The build's version (project(VERSION)); the version check compares against it.
    static constexpr const char* kVersion = SKYGLASS_VERSION;

    explicit TfrmAbout(QWidget* parent = nullptr);

    // The version the box shows, which the version check compares with the published one.
    QString versionShown() const;

private:
    // The controls; tests find them by object name.
    QLabel* lblCurrVs;
    QLabel* lblTotalMem;
    QLabel* lblFreeMem;
    QProgressBar* gaugeFree;
    QLabel* lblWebSite;
    QLabel* lblMail;
    QPlainTextEdit* Memo1;
};

} // namespace app
