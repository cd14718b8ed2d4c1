#pragma once
// The tray icon's picture list: index 0 to 12 follow the sky keywords of a conditions page,
// 13 is the warning picture. Each comes from the icon theme under its freedesktop weather
// name when the theme has it, and from our own drawing otherwise.

#include <QIcon>

namespace app
{

constexpr int kIconCount = 14;
constexpr int kWarningIcon = 13;

// The freedesktop icon name for a picture index (empty for our own-only pictures).
QString iconThemeName(int index);
// Our own drawing of a picture index, at the given size.
QPixmap drawnIcon(int index, int size);
// The picture for an index: theme icon when available, else our drawing.
QIcon IconList(int index);
// The application icon.
QIcon applicationIcon();

} // namespace app
