/*
 * Rethrows the exception being handled and lets an ordered list of handlers turn it into a
 * CPDFProcException. The handlers are tried from top to bottom, so the specific types have to stay
 * ahead of ZosException and the catch-all.
 */
#include "processor/core/CatchMap.h"

#include "objects/ZosDoc.h"
#include "objects/security/Decryptor.h"

namespace zel::pivra::processor {

void ThrowResultForCurrentException(WrongPasswordIs wrongPassword, ObjectMessages messages) {
  try {
    // With no exception being handled, a bare throw ends the program through std::terminate.
    throw;
  } catch (const CPDFProcException&) {
    // Passes on the same exception object, so its code and message survive.
    throw;
  } catch (const objects::Decryptor::WrongPassword&) {
    throw CPDFProcException(wrongPassword == WrongPasswordIs::kInvalidPassword ? prcResult::kInvalidPassword
                                                                               : prcResult::kEncrypted);
  } catch (const objects::Decryptor::InvalidEncryption&) {
    throw CPDFProcException(prcResult::kEncrypted);
  } catch (const objects::ZosDoc::UnableToOpenFile&) {
    throw CPDFProcException(prcResult::kInputOpenFailed);
  } catch (const objects::ZosDoc::InvalidPDFFile&) {
    throw CPDFProcException(prcResult::kInvalidFileFormat);
  } catch (const objects::ZosLimitExceeded&) {
    // A file that asks for more than the library's bounds is treated as damaged.
    throw CPDFProcException(prcResult::kInvalidFileFormat);
  } catch (const objects::ZosException& failure) {
    throw CPDFProcException(prcResult::kUnknownError, messages == ObjectMessages::kKept ? failure.Message() : nullptr);
  } catch (...) {
    throw CPDFProcException(prcResult::kUnknownError);
  }
}

}  // namespace zel::pivra::processor
