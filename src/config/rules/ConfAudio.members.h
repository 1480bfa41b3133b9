// What a new start of a sound does while the same asset already plays.
enum class SoundPlayType { Add = 0, Rest = 1, Skip = 2 };
// The start window's music, played before the registry has loaded any table.
static constexpr int START_MUSIC = 2029;

// Playing volumes: the row's percent of the player's sound or music volume. The start music
// treats a music volume not above 0 as full, so the first screen is never silent.
float SoundVolume(float playerSoundVolume) const;
float MusicVolume(float playerMusicVolume) const;
// A sound a caller starts with its own play type never repeats; the start music always does.
bool SoundRepeats(bool callerGaveType) const;
bool MusicRepeats() const;
// The caller's play type when it gave one (pass its value), else the row's; an unknown value adds.
SoundPlayType PlayType(int callerType = -1) const;
// An empty file name plays nothing.
bool Plays() const { return !fileName.empty(); }
