#pragma once

// What the embedded web view needs before QApplication is created: shared OpenGL contexts, and no
// sandbox when the program runs as root, which the sandbox refuses. softwareRendering also turns the
// GPU off, for machines without a display or GPU (tests, CI).
void prepare_web_view(bool softwareRendering = false);
