// Member ranks: a smaller value is a higher rank.
enum class AllianceMemberType { Leader = 1, CoLeader = 2, Elder = 3, Member = 4 };
// What a rank may do; the value is the permission's bit in the enumeration.
enum class AllianceJurisdiction { Leave = 1, AllianceChat = 2, Invite = 4, Kick = 8, Recell = 16,
                                  AllianceSetting = 32, ChangeRank = 128, AllianceActive = 256, Transfer = 512 };
// The permission's name, which keys its ConfAllianceJurisdiction row.
static std::string_view JurisdictionName(AllianceJurisdiction permission);

// The low 32 bits of Permission ANDed with the permission's bits, as a signed number, above 0.
bool Has(std::int32_t permissionId) const;
// The rank's row and the permission's row must both exist.
static bool HasPermission(int rank, AllianceJurisdiction permission);
// An elder can be promoted while the co-leaders are fewer than rank 2 allows.
static bool CoLeaderSlotFree(int coLeaders);
