// The pooled asset of a screen effect: the whole name for particle effects (kind 1), its first
// 17 characters for skeletal ones (kind 2), nothing for any other kind.
std::string ScreenEffectAsset() const;

// Turn of a unit effect about the screen axis, in degrees. Anchor 2 with a source also faces the
// source: (dx, dy) runs from the source's skill start point to the unit's skill end point.
float UnitEffectTurn(bool hasSource, float dx, float dy) const;
