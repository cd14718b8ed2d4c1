#pragma once
// The one source of the current local date and time. SKYGLASS_NOW (ISO 8601 local date-time,
// such as 1998-01-13T10:30:00) fixes it for tests and demos.

#include <QDateTime>

namespace platform
{

QDateTime now();
inline QDate today()
{
    return now().date();
}

} // namespace platform
