// pairnet::Corrector over the engine's Session and correction search.
#include "pairnet/corrector.h"

#include <utility>

#include "frontends/correction_search.h"
#include "recognition/recognition.h"
#include "recognition/session.h"

namespace pairnet {

// Answers one word at a time through a Session that lives as long as the Corrector, so certainty()
// reads what that session holds. The session is built from the member network_, because the
// parameter has already been moved from.
Corrector::Corrector(Network network)
    : network_(std::move(network)), session_(std::make_unique<Session>(network_.store())) {}

Corrector::~Corrector() = default;
Corrector::Corrector(Corrector&&) noexcept = default;
Corrector& Corrector::operator=(Corrector&&) noexcept = default;

Correction Corrector::correct(std::string_view word, Sink* sink) {
  session_->sink = sink;
  WordResolution resolution = resolveWord(*session_, framedWord(word));
  // The sink is lent for one call, so the session must not keep the caller's pointer afterwards.
  session_->sink = nullptr;
  return Correction{std::move(resolution.answer), resolution.sure, std::move(resolution.best),
                    resolution.certainty, resolution.newWordsTried};
}

int Corrector::certainty() const { return session_->certainty; }

}  // namespace pairnet
