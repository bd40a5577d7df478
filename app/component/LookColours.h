#pragma once

// The colours every screen shares, one per role. Each is the text a style sheet takes, so it joins
// the literals around it at compile time and a sheet stays one literal:
//     setStyleSheet("QLabel { color: " LOOK_TEXT "; font-size: 14px; }");
// QColor(LOOK_TEXT) is the same colour for painters and icons. A colour only one file uses is
// named at the top of that file instead.

// Text and ink.
#define LOOK_TEXT "#333333" // Text and icon ink; outlines of buttons and boxes.
#define LOOK_TEXT_SECONDARY "#666666" // Secondary text.
#define LOOK_TEXT_TERTIARY "#999999" // Captions, units and placeholders.
#define LOOK_TEXT_HINT "#8A8F99" // Hints beside a value; quiet icons.
#define LOOK_TEXT_FAINT "#AAAAAA" // Faint text: ranks, counters.
#define LOOK_TEXT_CAPTION "#9A9A9A" // Small captions under figures.
#define LOOK_TEXT_DISABLED "#A0A0A0" // Text of disabled controls.
#define LOOK_TEXT_SUBTLE "#686868" // Quiet body text.
#define LOOK_TEXT_DIM "#555555" // Dimmed text.
#define LOOK_TEXT_STRONG "#202020" // Near-black text of notices and agreements.
#define LOOK_TEXT_EMPTY "#5F6B7A" // The line shown in place of an empty or failed list.
#define LOOK_BLACK "#000000" // Black.
#define LOOK_CHIP_SELECTED "#4D4D4D" // A selected filter chip.
#define LOOK_INK_UNSELECTED "#C5C5C5" // Icons and text of unselected and disabled controls.
#define LOOK_GREY "#9E9E9E" // Neutral grey (no flag).
#define LOOK_AVATAR "#9DA5B4" // The placeholder avatar.

// Surfaces and their states.
#define LOOK_SURFACE "#FFFFFF" // Cards, panels and sheets.
#define LOOK_PAGE "#F3F6FB" // Page background.
#define LOOK_PAGE_HOVER "#E6EBF3" // Controls on the page background under the pointer or pressed.
#define LOOK_PAGE_PRESSED "#DCE3EE" // Controls on the page background while pressed.
#define LOOK_PANEL_TINT "#F3F6FF" // Blue-tinted panels.
#define LOOK_ROW_TINT "#F4F6FF" // Blue-tinted rows and tool buttons.
#define LOOK_SHEET "#F3F3F3" // Light grey of the study page, bottom sheets and modal veils.
#define LOOK_PICKER_PAGE "#F8F8F8" // Background of the pickers (deck, note type).
#define LOOK_ROW_HOVER "#F7F8FA" // A white row under the pointer.
#define LOOK_ROW_PRESSED "#EEF0F4" // A white row while pressed.
#define LOOK_LIST_HOVER "#F5F7FB" // A list item under the pointer.
#define LOOK_LIST_PRESSED "#EBEFF6" // A list item while pressed.
#define LOOK_TILE_HOVER "#F7F9FC" // A tile under the pointer.
#define LOOK_TILE_IDLE "#F7F9FD" // An unselected tile.
#define LOOK_SURFACE_PRESSED "#EEF1F6" // A white control while pressed.
#define LOOK_TINT_HOVER "#E6EBF5" // A tinted control under the pointer.
#define LOOK_MENU_HOVER "#E6E9F0" // A menu entry under the pointer.
#define LOOK_CHOICE_HOVER "#E9EEFB" // A choice under the pointer.
#define LOOK_BAR_HOVER "#E9EEF7" // A bar item under the pointer.
#define LOOK_EMPTY_MARK "#E4E8EF" // The mark of something empty.
#define LOOK_TINT_PRESSED "#DFE6F7" // A tinted control while pressed.
#define LOOK_TRACK_DARK "#D9DEE7" // A dark track.
#define LOOK_BLUE_WASH "#EAF4FE" // Selected or hovered entries tinted blue.
#define LOOK_OPEN_TOOL "#EFF3FF" // A tool whose panel is open.
#define LOOK_ROW_SELECTED "#F5F5F5" // A selected row.
#define LOOK_WELL "#F7F7F7" // A recessed well.
#define LOOK_POPUP_HOVER "#EDEDED" // A pop-up entry under the pointer.

// Lines and frames.
#define LOOK_DIVIDER "#E5E5E5" // Dividers, frames of pop-ups and fields.
#define LOOK_DIVIDER_LIGHT "#F0F0F0" // Light dividers between rows.
#define LOOK_TRACK "#EEEEEE" // Tracks of progress bars; disabled fills.
#define LOOK_LINE "#E8E8E8" // Lines and quiet fills.
#define LOOK_LINE_DARK "#E0E0E0" // Darker lines.
#define LOOK_FRAME "#E3E3E3" // Frames of quiet boxes.
#define LOOK_FRAME_TINT "#E0E4F0" // Frames of tinted boxes.
#define LOOK_RULE "#DDDDDD" // Rules under headings.
#define LOOK_FRAME_DARK "#CCCCCC" // Frames of inputs.
#define LOOK_FRAME_DISABLED "#BBBBBB" // Frames of disabled controls.
#define LOOK_FIELD_BORDER "#D5DAE3" // Borders of text fields and colour menus.
#define LOOK_FIELD_ICON "#C9D2EA" // Search icons, placeholders and quiet ratings.
#define LOOK_PICTURE_PLACEHOLDER "#D9D9D9" // Where a picture is missing.

// The theme green.
#define LOOK_GREEN "#9DFF4A" // The theme green.
#define LOOK_GREEN_LIGHT "#CAFF6C" // The light end of the theme green's gradient.
#define LOOK_GREEN_DARK "#76E00E" // The dark theme green: selected text and marks.
#define LOOK_GREEN_DEEP "#5BB800" // The deepest theme green.
#define LOOK_GREEN_HOVER "#B4FF75" // A green button under the pointer.
#define LOOK_GREEN_PRESSED "#8BEA3A" // A green button while pressed.
#define LOOK_GREEN_SOFT_HOVER "#B8F85A" // A soft green button under the pointer.
#define LOOK_GREEN_SOFT_PRESSED "#A4EC48" // A soft green button while pressed.
#define LOOK_GREEN_MARK "#B6FF5D" // Green marks and tags.
#define LOOK_GREEN_WASH "#E2FFB2" // A green wash.
#define LOOK_GREEN_PALE "#A1F5A4" // Pale green (learned).
#define LOOK_GREEN_LEARNED "#3DE361" // The "learned" answer.
#define LOOK_GREEN_SELECTED_EDGE "#6BD00C" // The edge of a selected green choice.
#define LOOK_GREEN_CHECK "#4CAF50" // Check marks.
#define LOOK_GRADIENT_HOVER_START "#BEF55C" // A gradient button under the pointer: start.
#define LOOK_GRADIENT_HOVER_END "#90F23C" // A gradient button under the pointer: end.
#define LOOK_GRADIENT_PRESSED_START "#B2EA50" // A gradient button while pressed: start.
#define LOOK_GRADIENT_PRESSED_END "#84E632" // A gradient button while pressed: end.
#define LOOK_PUSH_HOVER_START "#BDF55E" // A push button's gradient under the pointer: start.
#define LOOK_PUSH_HOVER_END "#90F03E" // A push button's gradient under the pointer: end.
#define LOOK_PUSH_PRESSED_START "#B0E852" // A push button's gradient while pressed: start.
#define LOOK_PUSH_PRESSED_END "#84E234" // A push button's gradient while pressed: end.

// Red, orange, yellow and blue.
#define LOOK_DANGER "#E5484D" // Destructive actions and errors.
#define LOOK_ERROR_TEXT "#DF5454" // Failure texts; the forgetting curve.
#define LOOK_RED_SOFT "#FF7878" // Soft red (forgot).
#define LOOK_FLAG_RED "#F44336" // The red flag.
#define LOOK_WARNING "#F89706" // Orange: tags and warnings.
#define LOOK_WARNING_HOVER "#FFF5E6" // An orange control under the pointer.
#define LOOK_YELLOW "#FFCD4D" // Yellow: cards to review.
#define LOOK_STAR "#FFB100" // A lit star.
#define LOOK_ACCENT_BLUE "#2196F3" // The keyboard focus mark and selection.
#define LOOK_LINK "#357DF5" // Links.

// Veils.
#define LOOK_MENU_DIVIDER "rgba(32,32,32,16)" // Dividers inside pop-up menus.
#define LOOK_VEIL "rgba(0, 0, 0, 186)" // Dark veil behind toasts and busy notices.
