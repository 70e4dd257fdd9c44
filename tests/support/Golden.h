// Compares text with a reviewed file kept under tests/. On a mismatch the test fails with the
// lines that differ; with CORVEX_UPDATE_GOLDEN=1 in the environment it rewrites the file instead,
// for the change to be reviewed in the commit's diff.
#pragma once

#include <string>

void ExpectMatchesGolden(const std::string& actual, const std::string& path);
