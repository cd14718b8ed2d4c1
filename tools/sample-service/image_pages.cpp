#include "routes.h"

namespace sample
{

std::optional<Page> imagePage(const QByteArray&) { return std::nullopt; }

} // namespace sample
