// The one place coroutine support comes in: the standard header where the library has it,
// the experimental one on older libraries (the web build's).
#pragma once

#include <version>

#if !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000
#include <coroutine>
namespace hm::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace hm::co
#else
#include <experimental/coroutine>
namespace hm::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace hm::co
#endif
