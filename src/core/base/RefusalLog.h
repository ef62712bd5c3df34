// Refusals of what the server sent: a page past a feature's limit, a store
// full, a number past its range. A hostile server can cause one with every
// message, so these lines are rate-limited per kind: the first few of a kind
// in each second are written at error level as they come, the rest are
// counted and summarised in one line (their count and the last of them) once
// the second is over. The game connection writes the summaries once a frame,
// after handing out the server's messages.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/base/Logging.h"

namespace core {

// The lines of a kind written as they come in each second.
inline constexpr size_t kRefusalsWrittenPerSecond = 3;

// `kind` names the refusal without its numbers ("guild: page beyond the
// limit"); `text` is the line itself.
void writeRefusal(std::string_view kind, std::string_view text);
// The same with the line's parts joined by tabs, as the console print does.
template <class... A>
void log_refused(std::string_view kind, const A&... text) {
  writeRefusal(kind, detail::joinLogText(text...));
}
// Writes the summaries of the kinds whose second is over.
void flushRefusals();
// Refusals counted and not yet summarised, over all kinds.
size_t pendingRefusals();

}  // namespace core
