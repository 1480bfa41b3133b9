#pragma once
#include "features/social/mail/EmailData.h"

namespace param {

// The inbox (window 1134): 3 opens it on the Invite tab; any other type keeps the view's tab.
struct Window_EmailScript {
    int type = 1;
};

// A plain mail (1138) or a reward mail (1139): the stored record itself.
struct Window_NormalEmailScript {
    EmailDataPtr data;
};
struct Window_AwardEmailScript {
    EmailDataPtr data;
};

}  // namespace param
