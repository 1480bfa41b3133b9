// The pooled asset of a screen effect: the whole name for particle effects (kind 1), its first
// 17 characters for skeletal ones (kind 2), nothing for any other kind.
std::string ScreenEffectAsset() const;
