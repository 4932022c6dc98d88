#pragma once

// The data layer's handles, for headers that only pass them on.
namespace wdx::db {
class Connection;
class Statement;
class Transaction;
} // namespace wdx::db
