/*
 * Supplies the current local time, or a fixed time taken from SKYGLASS_NOW.
 */
#include "platform/clock.h"

namespace platform
{

QDateTime now()
{
    const QByteArray fixed = qgetenv("SKYGLASS_NOW");
    if (!fixed.isEmpty()) {
        QDateTime t = QDateTime::fromString(QString::fromLatin1(fixed), Qt::ISODate);
        // A bare date such as 1998-01-13 becomes noon that day; anything unparsable uses the real
        // clock.
        if (!t.isValid())
            t = QDateTime(QDate::fromString(QString::fromLatin1(fixed), Qt::ISODate), QTime(12, 0));
        if (t.isValid()) return t;
    }
    return QDateTime::currentDateTime();
}

} // namespace platform
