#pragma once

// Lets every card view open its sheets: the image gallery, the linked-cards sheet, the tag
// list and the cards of a tag. Installed once when the application widget is made.
namespace CardViewSheets {
void install();
}
