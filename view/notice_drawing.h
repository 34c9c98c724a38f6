#pragma once

// Draws the notices still shown (program/notice.h) over everything drawn before, each wrapped
// to the picture's width, on a dark band across the top.
void DrawNotices();
