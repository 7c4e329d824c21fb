#pragma once

// How many times the process asked the disk to make its writes durable (fsync and fdatasync), counted by
// standing in for those two calls of the C library.
namespace sync_counter {

long count();

}  // namespace sync_counter
