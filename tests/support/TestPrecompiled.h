#pragma once
// Headers nearly every test file includes, compiled once for all the suites (they share one
// precompiled header). Only system headers: a project header here would rebuild every suite
// whenever it changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
