#pragma once

#include <string>

#include "foundation/molvane/config/GoogleSheetHelper.h"

// One HTTP(S) GET with a time limit, for the sheet download; redirects are followed.
molvane::WebAnswer HttpGet(const std::string& url, int timeoutSeconds = 15);
