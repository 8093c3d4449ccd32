#pragma once

#include <QString>

// The assignment the quiz answers, six paragraphs, each ending in CR LF.
QString TaskText();
