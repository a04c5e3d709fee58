// What writes a tree of objects: the modifier that sees each child of a container before it is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "objects/ZosObj.h"

namespace zel::pivra::objects {

class ZosSink;

// Sees every child of a container before it is written, and may write another object in its place.
// The base writes everything as it is.
class ZosModifier {
 public:
  // The kinds of object that a modifier may write otherwise; writers pass objects of the other kinds by
  // without asking it. The default is every kind.
  class Kinds {
   public:
    constexpr Kinds(std::initializer_list<ZosTokenType> kinds) {
      for (const ZosTokenType kind : kinds) bits_ |= Bit(kind);
    }
    static constexpr Kinds All() { return Kinds(std::uint16_t{0x3FF}); }
    static constexpr Kinds None() { return Kinds(std::uint16_t{0}); }
    constexpr bool Has(ZosTokenType kind) const { return (bits_ & Bit(kind)) != 0; }

   private:
    constexpr explicit Kinds(std::uint16_t bits) : bits_(bits) {}
    static constexpr std::uint16_t Bit(ZosTokenType kind) {
      return static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind));
    }
    std::uint16_t bits_ = 0;
  };

  ZosModifier() = default;
  // A modifier that sees only these kinds; None() makes one that writes everything as it is.
  explicit ZosModifier(Kinds seen) : seen_(seen) {}
  virtual ~ZosModifier() = default;

  bool Sees(ZosTokenType kind) const { return seen_.Has(kind); }
  // Returns the object to write instead of `object`, or null to write `object` itself.
  virtual std::unique_ptr<ZosObj> Modify(const ZosObj& object);
  // Called for the data of each stream; may return replacement data (and adjust nothing else).
  virtual std::shared_ptr<const ZosStreamData> ModifyStreamData(const ZosStream& stream);
  // Writes what goes in the place of `object` and returns true, or returns false to have `object` itself
  // written: Modify's replacement by default. A modifier that can write its replacement without making it
  // first says so here; every object of a rewrite passes through this.
  virtual bool WriteInstead(ZosSink& sink, const ZosObj& object);
  // Writes the data of the stream in its place and returns true, or returns false to have the stored data
  // written: ModifyStreamData's replacement by default. A modifier that can transform the data on its way
  // to the sink, without holding all of it, says so here.
  virtual bool WriteStreamDataInstead(ZosSink& sink, const ZosStream& stream);

 private:
  Kinds seen_ = Kinds::All();
};

// Writes the object through the modifier: its replacement when the modifier gives one, the object itself
// otherwise. Containers write each child this way.
void WriteThrough(ZosSink& sink, ZosModifier& modifier, const ZosObj& object);

// Writes an object to a string, as it would go to a file.
std::string ToPdfText(const ZosObj& object);

}  // namespace zel::pivra::objects
