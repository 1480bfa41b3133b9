/*
 * Sends each request straight to the shared show step, with a starter for text-only rows.
 */
#include "ui/WhiteTipsScripte.h"

void WhiteTipsScripte::OnOpen(std::string context, float tipHeight, bool isKey) {
    show(std::move(context), tipHeight, isKey,
         [](DriftMessageItem& item, const std::string& text, std::function<void()> ended) { item.InitInfo(text, std::move(ended)); });
}
