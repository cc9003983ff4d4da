#pragma once

#include "ruv/misc/core/iMemHolder.h"

namespace Media {

/// Whether an H.264 byte stream (Annex B) has the headers of both a sequence and a picture parameter set. Their
/// contents aren't checked. Looks through the whole block, not only its used bytes. False for null. Only reads the
/// block, and keeps no reference to it.
[[nodiscard]] bool sps_pps_present(Qv::Ptr<iMemHolder> const& buffer);

}  // namespace Media
