#pragma once
#include <string_view>

// The code of every alliance tip and error dialog; each has its tip key and, for 2 to 7, the key
// of its one-button dialog.
enum class AllianceError {
    None = 0,
    CreateError1 = 1, CreateError2, CreateError3, CreateError4, CreateError5, CreateError6, JoinError1,
    TitanError1, TitanError2, TitanError3, TitanError4,
    Error1 = 12, Error2, Error3, Error4, Error5, Error6, Error7, Error8, Error9, Error10, Error11, Error12,
    Error13, Error14, Error15, Error16, Error17, Error18, Error19, Error20, Error21, Error22, Error23,
};

struct AllianceErrorKeys {
    // Empty for a code outside 1 to 34 and for the codes without a tip.
    static std::string_view Tip(AllianceError error);
    // Empty outside 2 to 7.
    static std::string_view Dialog(AllianceError error);
};
