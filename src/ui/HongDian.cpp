/*
 * Counts above 99 read as 99+, and at 0 or below the whole object is switched off.
 */
#include "ui/HongDian.h"

#include <string>

void HongDian::ShuaXinDian(int num) {
    if (engine::Text* label = Text_Num()) label->set_text(num > 99 ? std::string("99+") : std::to_string(num));
    gameObject().SetActive(num > 0);
}
