#pragma once

// What the web view needs in the environment before its first page: no sandbox when the program runs
// as root, which the sandbox refuses, and the page's contents given to a screen reader. softwareRendering
// also turns the GPU off, for machines without a display or GPU (tests, CI). It sets environment variables
// only: nothing is loaded or created.
void prepare_web_view(bool softwareRendering = false);
