#include "routes.h"

namespace sample
{

std::optional<Page> reportPage(const QByteArray&) { return std::nullopt; }

} // namespace sample
