#pragma once

// Makes the UI framework's own components buildable from view templates, by type name with their
// settings as fields ("GameButton", "ScrollViewLoop", ...). Runs once; the template loader calls
// it before the first template is read.
void RegisterUiComponents();
