// Resource numbers of the thin-film editing windows: the thin-film view's form.
#pragma once

#include "platform/Types.h"

constexpr UINT IDD_THIN_FILM_VIEW = 24590;  // an empty child form, 217 by 182 dialog units
