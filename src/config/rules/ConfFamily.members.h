// A family is active among units when at least two share it; each member then receives the
// family's passive skill at level (members - 1).
template <class U>
struct Cast {
    int family = 0;
    U* member = nullptr;
    int skillId = 0;
    int level = 0;
};

// units in slot (or spawn) order; familyOf gives a unit's family, below 1 for none. Families are
// taken in the order of their first member; a family without a row casts nothing.
template <class U>
static std::vector<Cast<U>> Casts(const std::vector<U*>& units, const std::function<int(const U&)>& familyOf) {
    std::vector<std::pair<int, std::vector<U*>>> groups;
    for (U* unit : units) {
        const int family = unit ? familyOf(*unit) : 0;
        if (family < 1) {
            continue;
        }
        std::vector<U*>* members = nullptr;
        for (auto& group : groups) {
            if (group.first == family) {
                members = &group.second;
            }
        }
        if (!members) {
            members = &groups.emplace_back(family, std::vector<U*>{}).second;
        }
        members->push_back(unit);
    }
    std::vector<Cast<U>> casts;
    for (const auto& [family, members] : groups) {
        const ConfFamily* row = members.size() >= 2 ? Get(family).get() : nullptr;
        if (!row) {
            continue;
        }
        for (U* member : members) {
            casts.push_back({family, member, row->passiveSkillId1, static_cast<int>(members.size()) - 1});
        }
    }
    return casts;
}
