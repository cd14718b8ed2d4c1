#pragma once
// Socket failures are reported to the user in the Windows Sockets form: the code in decimal,
// ":" and the standard description, so the texts read the same on every platform.

#include <QString>

namespace net
{

// The standard description of a Windows Sockets 1.1 error code; empty when not in the table.
QString winsockDescription(int code);
// code + ":" + description, or "Unknown Error No. " + code when the code is not in the table.
QString winsockErrorText(int code);
// The Windows Sockets code for a POSIX errno value, or the errno itself when there is none.
int winsockCode(int posixErrno);

} // namespace net
