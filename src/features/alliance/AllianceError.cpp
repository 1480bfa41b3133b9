/*
 * Turns an alliance error code into the text key of its tip or its dialog by indexing two fixed
 * tables. Both lookups test the range first and give an empty view outside it, so any number cast
 * to the enum can be passed.
 */
#include "features/alliance/AllianceError.h"

#include <array>

namespace {

// Tip keys by code, 1 to 34; several codes share a key.
constexpr std::array<std::string_view, 35> kTips{
    "",
    "alliance_join_error_tips_004",
    "alliance_name_erroe_desc_002",
    "alliance_name_erroe_desc_003",
    "alliance_description_erroe_desc_001",
    "",
    "",
    "",
    "titan_active_close_txt",
    "titan_active_open_txt",
    "",
    "alliance_kick_txt",
    "alliance_join_error_tips_003",
    "alliance_join_error_tips_002",
    "alliance_join_error_tips_001",
    "alliance_request_join_tips_003",
    "alliance_request_join_tips_004",
    "alliance_operation_error_tips_001",
    "without_permission_tips_001",
    "alliance_kick_tips_001",
    "alliance_promote_tips_001",
    "alliance_demote_tips_001",
    "alliance_recall_tips_001",
    "alliance_meaber_error_tips_001",
    "alliance_promote_error_tips_001",
    "alliance_transfer_tips_001",
    "alliance_accept_tips_001",
    "alliance_accept_error_tips_001",
    "alliance_reject_tips_001",
    "alliance_accept_error_tips_001",
    "alliance_application_error_001",
    "alliance_transfer_error_tips_001",
    "alliance_recall_panel_desc_003",
    "alliance_recall_error_tips_002",
    "alliance_recall_error_tips_001",
};

// Indexed by the code minus 2: CreateError2 (2) takes entry 0 and JoinError1 (7) takes entry 5.
constexpr std::array<std::string_view, 6> kDialogs{
    "alliance_name_erroe_desc_002",         "alliance_name_erroe_desc_003",  "alliance_description_erroe_desc_001",
    "alliance_setting_featured_error_001", "Function_close_text_tips",      "alliance_join_message_erroe_desc_001",
};

}  // namespace

std::string_view AllianceErrorKeys::Tip(AllianceError error) {
    const int code = static_cast<int>(error);
    // Codes 5, 6, 7 and 10 pass this test and still give an empty view, their entries being blank;
    // callers should test the result, not the code.
    return code >= 1 && code < static_cast<int>(kTips.size()) ? kTips[static_cast<std::size_t>(code)] : std::string_view{};
}

std::string_view AllianceErrorKeys::Dialog(AllianceError error) {
    const int code = static_cast<int>(error);
    // The bounds are written out, so a longer kDialogs needs the 7 raised too.
    return code >= 2 && code <= 7 ? kDialogs[static_cast<std::size_t>(code - 2)] : std::string_view{};
}
