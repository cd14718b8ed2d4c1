#pragma once
// The sample service's made-up observations: plausible for the place, season and hour, and the
// same for the same place and hour.

#include "pages/conditions_page.h"

#include <QDateTime>

namespace sample
{

// The observation for `request` at local time `now` (the latest hourly report before it).
pages::Observation observe(const pages::ConditionsRequest& request, const QDateTime& now);

} // namespace sample
