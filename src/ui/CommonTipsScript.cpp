/*
 * Fills the text tips and places them at the pressed point. Each init method finds the tip's rect,
 * starts the pop-in, writes the labels by widget name, rebuilds the layout and then fits the tip
 * to the screen. The texts must be written before the rebuild, because they decide the size that
 * the placement relies on.
 */
#include "ui/CommonTipsScript.h"

#include "ui/TipPlacement.h"

namespace {
engine::Text* label(engine::Component& tip, std::string_view name) { return TipPlacement::Named<engine::Text>(tip, name); }
// A view without a widget of this name is skipped, so one missing label does not stop the rest.
void write(engine::Component& tip, std::string_view name, const std::string& text) {
    if (auto* l = label(tip, name)) l->set_text(text);
}
// Sets the active state both ways, so a label hidden for an empty text comes back when the tip is
// filled again.
void showIfText(engine::Component& tip, std::string_view name, const std::string& text) {
    write(tip, name, text);
    if (auto* l = label(tip, name)) l->gameObject().SetActive(!text.empty());
}
}  // namespace

void CommonTipsScript::InitCommonTipUI(const std::string& titleID, const std::string& infoID, engine::Vector3 position) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    write(*this, "Text_Name", titleID);
    write(*this, "Text_Info", infoID);
    if (!rect) return;
    // The width the texts give the tip holds it inside the screen.
    TipPlacement::RebuildLayout(rect);
    // Half the rebuilt width is the margin: a tip 300 wide passes 150. Read before the rebuild, it
    // would be the width of the earlier texts.
    rect->SetAnchoredPosition(TipPlacement::AtWorldPoint(*rect, position, rect->rect().width / 2));
    // The clamp above holds a centred tip only: one hung by its side (a "?" at the screen's edge)
    // is held inside by its own extent.
    TipPlacement::HoldInside(*rect);
}

void DropProbabilityTipsScript::InitTipUI(const std::string& title, const std::string& info2, const std::string& info3,
                                          engine::Vector3 position) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    write(*this, "Text_Title1", title);
    write(*this, "Text_Info2", info2);
    write(*this, "Text_Info3", info3);
    if (rect) rect->SetPosition(position);
    TipPlacement::RebuildLayout(rect);
    // Comes after the rebuild, since the tip's extent is final only then.
    if (rect) TipPlacement::HoldInside(*rect);
}

void SummonTipsScript::InitCommonTipUI(const std::string& titleID, const std::string& infoID, const std::string& titleID2,
                                       const std::string& infoID2, engine::Vector3 position) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    write(*this, "Text_Name", titleID);
    showIfText(*this, "Text_Info", infoID);
    showIfText(*this, "Text_Name2", titleID2);
    showIfText(*this, "Text_Info2", infoID2);
    if (rect) rect->SetPosition(position);
    TipPlacement::RebuildLayout(rect);
    if (rect) TipPlacement::HoldInside(*rect);
}

void AllianceTipsScript::Awake() { m_RectTransform = TipPlacement::RectOf(*this); }

void AllianceTipsScript::InitTip(const std::string& title, const std::string& desc, engine::Vector3 position) {
    // Covers a call that arrives before Awake has cached the rect.
    if (!m_RectTransform) m_RectTransform = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(m_RectTransform);
    write(*this, "Text_Title", title);
    write(*this, "Text_Info", desc);
    if (!m_RectTransform) return;
    TipPlacement::RebuildLayout(m_RectTransform);
    // Uses a fixed 240 rather than half the measured width, so the sideways limit does not vary
    // with the text.
    m_RectTransform->SetAnchoredPosition(TipPlacement::AtWorldPoint(*m_RectTransform, position, 240));
}
