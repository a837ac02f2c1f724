#pragma once
// The one place that picks the coroutine header: some toolchains we keep in reach only have
// the experimental one.
#if __has_include(<coroutine>)
#include <coroutine>
namespace gs::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gs::co
#else
#include <experimental/coroutine>
namespace gs::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gs::co
#endif
