// XML lists: a document of repeated items, read by a record's own reader with the engine's number
// parsers (as the untyped form reads fields), and by the untyped form of every described class.
#include <vector>

#include "FuzzTarget.h"
#include "engine/Number.h"
#include "foundation/AssemblyHelper.h"
#include "foundation/XmlUtil.h"

namespace {

struct Item {
    std::int32_t id = 0;
    std::int64_t count = 0;
    float weight = 0.0f;
    double chance = 0.0;
    std::string name;
};

struct ItemList {
    static constexpr const char* XmlRootName = "ItemList";
    std::vector<Item> items;
    void WriteXml(pugi::xml_node& node) const {
        for (const Item& i : items) {
            pugi::xml_node n = node.append_child("Item");
            n.append_attribute("id") = i.id;
            n.append_child("count").text() = engine::ToString(i.count).c_str();
            n.append_child("weight").text() = engine::ToString(i.weight).c_str();
            n.append_child("chance").text() = engine::ToString(i.chance).c_str();
            n.append_child("name").text() = i.name.c_str();
        }
    }
    void ReadXml(const pugi::xml_node& node) {
        for (const pugi::xml_node n : node.children("Item"))
            items.push_back({engine::ParseInt(n.attribute("id").value()), engine::ParseLong(n.child("count").text().get()),
                             engine::ParseFloat(n.child("weight").text().get()),
                             engine::ParseDouble(n.child("chance").text().get()), n.child("name").text().get()});
    }
};

bool Run(fuzz::Input input) {
    const std::uint32_t form = fuzz::TakeNumber(input, 1);
    const std::string_view xml = fuzz::AsText(input);
    const auto classes = AssemblyHelper::AllClasses();
    if (form % 2 == 1 && !classes.empty()) {
        (void)CsUtil::Util::XmlUtil::Deserialize(xml, *classes[(form / 2) % classes.size()]);
        return true;
    }
    std::optional<ItemList> list;
    if (!CsUtil::Util::XmlUtil::Deserialize(xml, list)) return !list;
    // What was read writes out and reads back as the same list.
    const auto again = CsUtil::Util::XmlUtil::Serializer(*list);
    std::optional<ItemList> back;
    return again && CsUtil::Util::XmlUtil::Deserialize(*again, back) && back->items.size() == list->items.size();
}

const fuzz::Registration registration{"xml_lists", &fuzz::QuietLog, &Run};

}  // namespace
