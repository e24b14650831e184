#pragma once

// The horizontal line styles the user can give every list: the style buttons 1, 2 and 3 store 0 (no
// lines), 2 (thin dotted) and 3 (thin solid); 1 is never stored.
namespace ListLineStyle {

// The stored value of a button; 0 for an index that is no button.
int valueOf(int button);
// The button of a stored value; 0 when no button stores it.
int buttonOf(int value);

} // namespace ListLineStyle
