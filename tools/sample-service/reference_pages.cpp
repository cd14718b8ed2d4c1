#include "routes.h"

namespace sample
{

std::optional<Page> referencePage(const QByteArray&) { return std::nullopt; }

} // namespace sample
