// The start pictures of the entry: the start logo shown while the client
// starts, and the still start picture of store-review builds, which stands in
// for the loading bar there.
#pragma once

namespace engine {
class Node;
}

namespace entry {

// The name of the start logo's node on the root scene.
inline constexpr const char* kStartLogoName = "startLogo";
// The name of the review start picture's node.
inline constexpr const char* kReviewLogoName = "startLogo2";

// Takes the start logo off the root scene (nothing when it is not shown).
void hideLogo();
// Shows the review start picture, full screen, on `node` (once per node).
void showLogo2(engine::Node* node);

}  // namespace entry
